#include "plugins/common/RecordedWindow.h"

#include "platform/window/Window.h"

namespace plugin {

bool RecordedWindow::match(HWND window, TitleRule rule)
{
    if (window == nullptr)
        return false;
    char title[256] = {};
    GetWindowTextA(window, title, 255);
    if (!rule(title))
        return false;
    window_ = window;
    return true;
}

RecordedWindow& recordedWindow()
{
    static RecordedWindow theWindow;
    return theWindow;
}

}
