#pragma once
// Virtual keys as the handlers and plug-ins post them, as X keysyms.

#include "platform/Types.h"

#include <X11/X.h>

namespace platform::x11 {

// The keysym of a virtual key, or NoSymbol for keys without one here. Letters give the lower-case
// keysym: a posted letter key is the key itself, not a typed capital.
KeySym keysymOfVirtualKey(WPARAM virtualKey);

// Whether the virtual key is a modifier held around other keys (VK_SHIFT, VK_CONTROL, VK_MENU and their
// left/right forms).
bool isModifierKey(WPARAM virtualKey);

}  // namespace platform::x11
