#pragma once
// A window whose procedure is a member function of the object that owns the window: the owner rides in
// the window's user data, and messages that arrive before it is attached (or after it is detached) get
// the default handling.

#include "platform/window/Messages.h"
#include "platform/window/Window.h"

namespace platform {

template <typename Owner, LRESULT (Owner::*handleMessage)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK ownedWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!owner)
        return DefWindowProcA(window, message, wParam, lParam);
    return (owner->*handleMessage)(window, message, wParam, lParam);
}

// Makes `owner` receive the window's messages through ownedWindowProcedure. Does nothing when `window`
// is not a window.
template <typename Owner> void attachWindowOwner(HWND window, Owner* owner)
{
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
}

}  // namespace platform
