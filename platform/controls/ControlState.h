#pragma once
// Each control keeps its state in an object that its window record owns: made on WM_NCCREATE, deleted
// on WM_NCDESTROY or with the record when resetDesktop drops the window. Controls are reached only
// through messages, so nothing else ever sees these objects. Every state derives from ControlState, so
// that asking a window for the wrong kind of state gives null instead of a bad cast.

#include "platform/window/DesktopState.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <memory>
#include <type_traits>

namespace platform::controls {

struct ControlState {
    virtual ~ControlState() = default;
};

template <typename State> State* stateOf(const detail::Window* record)
{
    static_assert(std::is_base_of_v<ControlState, State>);
    return record ? dynamic_cast<State*>(record->controlState.get()) : nullptr;
}

template <typename State> State* stateOf(HWND window)
{
    return stateOf<State>(detail::WindowTable::instance().find(window));
}

// The procedure of a control that keeps state: the state is made on WM_NCCREATE and dropped on
// WM_NCDESTROY, and the default procedure answers while there is none. `handle` sees every other
// message with the window's state and passes on to DefWindowProcA what it leaves alone.
template <typename State, LRESULT (*handle)(HWND, State&, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK controlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    detail::Window* record = detail::WindowTable::instance().find(window);
    switch (message) {
    case WM_NCCREATE:
        if (record)
            record->controlState = std::make_shared<State>();
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_NCDESTROY:
        if (record)
            record->controlState.reset();
        return 0;
    }
    State* state = stateOf<State>(record);
    return state ? handle(window, *state, message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace platform::controls
