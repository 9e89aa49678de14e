/*
 * Queues application names and shows a message box for each from the procedure of a hidden window.
 * post makes the window when there is none, and posts one message per queued name; the procedure
 * finds the object again through the window's user data and showNext takes the oldest name.
 */
#include "pluginhost/PluginFaultNotice.h"

#include "platform/dialog/MessageBox.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

namespace {

constexpr const char* noticeWindowClass = "Orbidesk Plug-in Notice";
constexpr UINT showNoticeMessage = WM_APP + 1;

}

PluginFaultNotice::~PluginFaultNotice()
{
    // The window goes first, because a class cannot be unregistered while a window of it exists.
    if (window != nullptr && IsWindow(window))
        DestroyWindow(window);
    if (classRegistered)
        UnregisterClassA(noticeWindowClass, GetModuleHandleA(nullptr));
}

std::string PluginFaultNotice::text(const std::string& applicationName)
{
    return "The plug-in for \"" + applicationName + "\" failed while it looked at a window.\n" +
           "It is switched off until Orbidesk starts again; your settings for it are kept.";
}

void PluginFaultNotice::post(const std::string& applicationName)
{
    if (!makeWindow())
        return;
    pending.push_back(applicationName);
    PostMessageA(window, showNoticeMessage, 0, 0);
}

bool PluginFaultNotice::makeWindow()
{
    if (window != nullptr && IsWindow(window))
        return true;
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!classRegistered) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &PluginFaultNotice::windowProcedure;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = noticeWindowClass;
        classRegistered = RegisterClassA(&windowClass) != 0;
        if (!classRegistered)
            return false;
    }
    window = CreateWindowExA(0, noticeWindowClass, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return false;
    // Messages sent during CreateWindowExA arrive before this pointer is stored; windowProcedure
    // then reads null and leaves them to DefWindowProcA.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

LRESULT CALLBACK PluginFaultNotice::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* notice = reinterpret_cast<PluginFaultNotice*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (notice == nullptr || message != showNoticeMessage)
        return DefWindowProcA(window, message, wParam, lParam);
    notice->showNext();
    return 0;
}

void PluginFaultNotice::showNext()
{
    if (pending.empty())
        return;
    // The name leaves the queue before the box opens. MessageBoxA runs a message loop of its own,
    // which can dispatch the next notice and enter showNext again; that inner call must find the
    // following name, not this one.
    const std::string applicationName = std::move(pending.front());
    pending.pop_front();
    MessageBoxA(nullptr, text(applicationName).c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}
