#pragma once
// What the dialog manager keeps per dialog. Internal to the platform layer.

#include "platform/dialog/DialogUnits.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/ModalLoop.h"

#include <map>
#include <memory>

namespace platform::detail {

struct DialogState {
    DialogState(DialogBaseUnits baseUnits, HFONT font) : baseUnits(baseUnits), font(font) {}
    DialogState(const DialogState&) = delete;
    DialogState& operator=(const DialogState&) = delete;
    // The dialog made its font from the template, so it goes with the dialog.
    ~DialogState()
    {
        if (font)
            DeleteObject(font);
    }

    DialogBaseUnits baseUnits{};
    HFONT font = nullptr;  // null: the template names no font
    bool ended = false;
    INT_PTR result = 0;
    ModalLoop* loop = nullptr;
};

// Every dialog that exists, by window. Message boxes share the class name but are not in here.
using DialogStates = std::map<HWND, std::unique_ptr<DialogState>>;

}  // namespace platform::detail
