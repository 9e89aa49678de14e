#include "desktop/apps/StandInApp.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "desktop/MessageNames.h"
#include "platform/window/Messages.h"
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
        return message >= WM_USER;
    }
}

// " wParam=<decimal> lParam=0x<8 upper-case hex digits>". Every keystroke a stand-in receives is traced,
// so this is on the benchmarked path; it avoids the cost of a printf format.
void appendParameters(std::string& line, WPARAM wParam, LPARAM lParam)
{
    char digits[24];
    line += " wParam=";
    line.append(digits, std::to_chars(std::begin(digits), std::end(digits), static_cast<unsigned long long>(wParam)).ptr);
    line += " lParam=0x";
    const auto low = static_cast<std::uint32_t>(lParam);
    for (int shift = 28; shift >= 0; shift -= 4)
        line += "0123456789ABCDEF"[(low >> shift) & 0xF];
}

std::string traceLine(const std::string& app, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    char className[256] = {};
    char title[256] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, title, sizeof title);
    const std::string name = messageName(message);
    // Room for the usual line at once, instead of a new string for every piece.
    std::string line;
    line.reserve(app.size() + std::strlen(className) + std::strlen(title) + name.size() + 64);
    line.append("post ").append(app).append(" ").append(className).append(" \"").append(title).append("\" ");
    line.append(name);
    appendParameters(line, wParam, lParam);
    return line;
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

StandInApp::StandInApp(std::string name, const WindowSpec& mainWindow, Trace& trace)
    : name_(std::move(name))
    , trace(trace)
{
    mainWindow_ = createWindow(mainWindow, nullptr);
}

StandInApp::~StandInApp()
{
    if (IsWindow(mainWindow_))
        DestroyWindow(mainWindow_);
}

HWND StandInApp::createWindow(const WindowSpec& spec, HWND parent)
{
    registerStandInClass(spec.className, windowProcedure);
    const DWORD style = parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    const HWND window = CreateWindowExA(0, spec.className.c_str(), spec.title.c_str(), style, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr,
                                        GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr)
        return nullptr;
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProcedure));
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    for (const WindowSpec& child : spec.children)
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
    trace.write(traceLine(name_, window, message, wParam, lParam));
    if (message == WM_KEYDOWN)
        onKeyDown(window, static_cast<UINT>(wParam));
    else if (message == WM_COMMAND)
        onCommand(window, wParam);
}

HWND StandInApp::findWindow(std::initializer_list<const char*> classPath) const
{
    HWND window = mainWindow_;
    for (const char* className : classPath) {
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
