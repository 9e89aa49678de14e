#pragma once
// What the desktop script needs to know of the program it drives: where its windows and controls are
// and which axis label is lit. The stand-in desktop knows nothing of the program's own code, so the
// program side fills this in.

#include "platform/Types.h"

#include <functional>

namespace desktop {

class ScriptedProgram {
public:
    static constexpr int axisCount = 6;  // X, Y, Z, A, B, C

    virtual ~ScriptedProgram() = default;

    // The main dialog while it runs; null before and after, and when it never came up.
    virtual HWND mainDialog() const = 0;
    // Controls of the main dialog; null while it is not running or for an axis outside 0..5.
    virtual HWND applicationList() const = 0;
    virtual HWND functionList(int axis) const = 0;
    virtual HWND rateSlider(int axis) const = 0;
    virtual HWND rateText(int axis) const = 0;
    virtual HWND optionsButton(int axis) const = 0;
    // Controls of an open axis options dialog.
    virtual HWND thresholdSlider(HWND optionsDialog) const = 0;
    virtual HWND swapCheckBox(HWND optionsDialog) const = 0;
    // The main menu's Exit command.
    virtual UINT exitCommand() const = 0;

    // The axis whose label is lit, -1 for none (and while the dialog is not running).
    virtual int litAxis() const = 0;
    // Has `observer` called with the newly lit axis (-1: none) whenever the lit label changes. The
    // dialog comes and goes while the script runs, so the runner calls this again before each step;
    // it must be cheap when nothing changed.
    virtual void watchLitAxis(std::function<void(int axis)> observer) = 0;
};

}  // namespace desktop
