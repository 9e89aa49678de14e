/*
 * Tests a window's text against a rule and remembers the last window that passed.
 */
#include "plugins/common/RecordedWindow.h"

#include "platform/window/Window.h"

namespace plugin {

bool RecordedWindow::match(HWND window, WindowRule rule)
{
    if (window == nullptr)
        return false;
    char text[256] = {};
    if (rule.reads == WindowRule::Reads::Title)
        GetWindowTextA(window, text, 255);
    else
        GetClassNameA(window, text, 255);
    if (!rule.holds(text))
        return false;
    window_ = window;
    return true;
}

// Created on the first call; later calls return the same object.
RecordedWindow& recordedWindow()
{
    static RecordedWindow theWindow;
    return theWindow;
}

}
