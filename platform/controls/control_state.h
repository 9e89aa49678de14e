#pragma once
// Each control keeps its state in an object that the first per-window slot of its class points at:
// made on WM_NCCREATE, deleted on WM_NCDESTROY. Controls are reached only through messages, so nothing
// else ever sees these objects.

#include "platform/window/window.h"

namespace platform::controls {

constexpr int stateSlotBytes = sizeof(LONG_PTR);

template <typename State>
State* stateOf(HWND window)
{
    return reinterpret_cast<State*>(GetWindowLongPtrA(window, 0));
}

template <typename State>
void attachState(HWND window)
{
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(new State{}));
}

template <typename State>
void releaseState(HWND window)
{
    delete stateOf<State>(window);
    SetWindowLongPtrA(window, 0, 0);
}

// Registers one control class as a system class, with room for the state pointer.
void registerControlClass(const char* className, WNDPROC procedure);

}  // namespace platform::controls
