/*
 * Builds a tree of windows for one application and routes what they receive into a single object.
 * Each window carries a pointer to its StandInApp; the shared window procedure uses it to log the
 * message, trace it if its kind is traced and call the key or command handler. Default processing
 * follows in every case.
 */
#include "desktop/apps/StandInApp.h"

#include "desktop/PostLine.h"
#include "platform/window/Messages.h"
#include "platform/window/OtherApplicationScope.h"
#include "platform/window/Window.h"

namespace desktop {

namespace {

bool isTraced(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
        return true;
    default:
        // Registered message ids start at 0xC000, above WM_USER (0x0400), so this lets them
        // through together with private ones.
        return message >= WM_USER;
    }
}

// Stand-in classes share one procedure; a class someone else registered first keeps its own, which is
// why every window is given this procedure again once it exists.
void registerStandInClass(const std::string& className, WNDPROC procedure)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className.c_str();
    RegisterClassA(&windowClass);
}

}

StandInApp::StandInApp(std::string name, const WindowTreeLayout& mainWindow, Trace& trace)
    : name_(std::move(name)), trace(trace)
{
    // Another application, as it would be another process: reading its titles runs none of its code.
    const platform::OtherApplicationScope otherApplication;
    // Messages that arrive during this call reach the base handlers, not the overrides, since the
    // derived part is not constructed yet.
    mainWindow_ = createWindow(mainWindow, nullptr);
}

// The derived part is already gone here, so messages sent by the destruction run the base
// handlers. The log members still exist, as they are destroyed after this body.
StandInApp::~StandInApp()
{
    if (IsWindow(mainWindow_))
        DestroyWindow(mainWindow_);
}

HWND StandInApp::createWindow(const WindowTreeLayout& layout, HWND parent)
{
    registerStandInClass(layout.className, windowProcedure);
    const DWORD style = parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    const HWND window =
        CreateWindowExA(0, layout.className.c_str(), layout.title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr)
        return nullptr;
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProcedure));
    // The window procedure finds its object through this pointer. Messages sent earlier, while
    // CreateWindowExA runs, get default processing alone and are not logged.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Each child is created under the window just made, in layout order; if one fails, its own
    // subtree is left out and its siblings are still created.
    for (const WindowTreeLayout& child : layout.children)
        createWindow(child, window);
    return window;
}

LRESULT CALLBACK StandInApp::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto* app = reinterpret_cast<StandInApp*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
        app->receive(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

void StandInApp::receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++receivedCount_;
    received_.push_back({window, message, wParam, lParam});
    if (received_.size() > messagesKept)
        received_.pop_front();
    if (!isTraced(message))
        return;
    trace.write(postTraceLine(name_, window, message, wParam, lParam));
    if (message == WM_KEYDOWN)
        onKeyDown(window, static_cast<UINT>(wParam));
    else if (message == WM_COMMAND)
        onCommand(window, wParam);
}

HWND StandInApp::findWindow(std::initializer_list<const char*> classPath) const
{
    HWND window = mainWindow_;
    for (const char* className : classPath) {
        // FindWindowExA takes a null parent to mean the desktop, so without this test a missing
        // level would let the search go on among top-level windows.
        if (window == nullptr)
            return nullptr;
        window = FindWindowExA(window, nullptr, className, nullptr);
    }
    return window;
}

void StandInApp::bringToFront() const
{
    SetForegroundWindow(mainWindow_);
}

std::vector<ReceivedMessage> StandInApp::received(HWND window, UINT message) const
{
    std::vector<ReceivedMessage> matching;
    for (const ReceivedMessage& entry : received_) {
        if (entry.window == window && entry.message == message)
            matching.push_back(entry);
    }
    return matching;
}

}
