#pragma once
// What the dialog manager keeps per dialog. Internal to the platform layer.

#include "platform/dialog/DialogUnits.h"
#include "platform/window/ModalLoop.h"

#include <map>
#include <memory>

namespace platform::detail {

struct DialogState {
    DialogBaseUnits baseUnits{};
    bool ended = false;
    INT_PTR result = 0;
    ModalLoop* loop = nullptr;
};

// Every dialog that exists, by window. Message boxes share the class name but are not in here.
using DialogStates = std::map<HWND, std::unique_ptr<DialogState>>;

} // namespace platform::detail
