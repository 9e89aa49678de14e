#pragma once
// The running program as the desktop script sees it: its main dialog while the program runs, the
// controls of the main and axis options dialogs by their resource ids, and the lit axis label.

#include "desktop/script/ScriptedProgram.h"

class CPelvaneOfficeDlg;

class ScriptedOrbidesk : public desktop::ScriptedProgram {
public:
    HWND mainDialog() const override;
    HWND applicationList() const override;
    HWND functionList(int axis) const override;
    HWND rateSlider(int axis) const override;
    HWND rateText(int axis) const override;
    HWND optionsButton(int axis) const override;
    HWND thresholdSlider(HWND optionsDialog) const override;
    HWND swapCheckBox(HWND optionsDialog) const override;
    UINT exitCommand() const override;
    int litAxis() const override;
    void watchLitAxis(std::function<void(int axis)> observer) override;

private:
    // The program's main window, when it is the main dialog.
    CPelvaneOfficeDlg* dialog() const;
    HWND axisControl(int axis, const int (&ids)[axisCount]) const;

    std::function<void(int axis)> litObserver;
    // The dialog that reports to litObserver; only compared, never used.
    const CPelvaneOfficeDlg* watched = nullptr;
};
