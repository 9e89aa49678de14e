#pragma once
// Each control keeps its state in an object that its window record owns: made on WM_NCCREATE, deleted
// on WM_NCDESTROY or with the record when resetDesktop drops the window. Controls are reached only
// through messages, so nothing else ever sees these objects.

#include "platform/window/DesktopState.h"
#include "platform/window/Window.h"

#include <memory>

namespace platform::controls {

template <typename State> State* stateOf(HWND window)
{
    detail::Window* record = detail::WindowTable::instance().find(window);
    return record ? static_cast<State*>(record->controlState.get()) : nullptr;
}

template <typename State> void attachState(HWND window)
{
    if (detail::Window* record = detail::WindowTable::instance().find(window))
        record->controlState = std::make_shared<State>();
}

template <typename State> void releaseState(HWND window)
{
    if (detail::Window* record = detail::WindowTable::instance().find(window))
        record->controlState.reset();
}

// Registers one control class as a system class.
void registerControlClass(const char* className, WNDPROC procedure);

}  // namespace platform::controls
