/*
 * Queues notices and posts one message per notice to a hidden window, whose procedure takes the
 * oldest from the queue and shows it as a message box. The class and window are made at the first
 * post and reused. The window finds its object through its user data.
 */
#include "platform/dialog/PostedNotice.h"

#include "platform/dialog/MessageBox.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

namespace platform {

namespace {
constexpr UINT showNoticeMessage = WM_APP + 1;
}

PostedNotice::~PostedNotice()
{
    // The window goes first, because a class cannot be unregistered while a window of it exists.
    if (window != nullptr && IsWindow(window))
        DestroyWindow(window);
    if (classRegistered)
        UnregisterClassA(windowClass.c_str(), GetModuleHandleA(nullptr));
}

void PostedNotice::post(std::string text, std::string caption, UINT icon)
{
    if (!makeWindow())
        return;
    pending.push_back({std::move(text), std::move(caption), icon});
    PostMessageA(window, showNoticeMessage, 0, 0);
}

bool PostedNotice::makeWindow()
{
    if (window != nullptr && IsWindow(window))
        return true;
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!classRegistered) {
        WNDCLASSA windowClassRecord{};
        windowClassRecord.lpfnWndProc = &PostedNotice::windowProcedure;
        windowClassRecord.hInstance = instance;
        windowClassRecord.lpszClassName = windowClass.c_str();
        classRegistered = RegisterClassA(&windowClassRecord) != 0;
        if (!classRegistered)
            return false;
    }
    window = CreateWindowExA(0, windowClass.c_str(), "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return false;
    // Messages sent during creation arrive before this and find null user data, so they get
    // default handling.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

LRESULT CALLBACK PostedNotice::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* notice = reinterpret_cast<PostedNotice*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (notice == nullptr || message != showNoticeMessage)
        return DefWindowProcA(window, message, wParam, lParam);
    notice->showNext();
    return 0;
}

void PostedNotice::showNext()
{
    if (pending.empty())
        return;
    // Taken off the queue before the box opens: its modal loop keeps dispatching, so a second
    // posted notice can re-enter here and must find the next entry, not this one.
    const Notice notice = std::move(pending.front());
    pending.pop_front();
    MessageBoxA(nullptr, notice.text.c_str(), notice.caption.c_str(), MB_OK | notice.icon);
}

}  // namespace platform
