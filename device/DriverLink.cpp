#include "device/DriverLink.h"

#include "device/DriverEvent.h"
#include "platform/dialog/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/resources/Resources.h"
#include "platform/window/Messages.h"
#include "platform/window/OwnedWindow.h"
#include "platform/window/Window.h"

namespace {

constexpr const char* linkWindowClass = "WGLPelvane Interface 1.2";
constexpr const char* driverWindowClass = "PELVANE_3D_CONTROLLER";
constexpr WPARAM focusCommand = 27695;

}

DriverLink::~DriverLink()
{
    // The window goes first because Windows refuses to unregister a class that still has a window.
    if (hiddenWindow_)
        DestroyWindow(hiddenWindow_);
    if (classRegistered_)
        UnregisterClassA(linkWindowClass, GetModuleHandleA(nullptr));
}

bool DriverLink::start()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &platform::ownedWindowProcedure<DriverLink, &DriverLink::handleMessage>;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = linkWindowClass;
    if (!RegisterClassA(&windowClass))
        return false;
    classRegistered_ = true;

    hiddenWindow_ = CreateWindowExA(0, linkWindowClass, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!hiddenWindow_)
        return false;
    platform::attachWindowOwner(hiddenWindow_, this);

    // Zero means the presence check succeeded.
    if (presenceCheck_.run() == 0) {
        link_ = connect(hiddenWindow_);
        return link_ != nullptr;
    }
    // The check failed, but connecting is still tried, since only a driver window that is there
    // earns the warning. link_ is not set here, so events arriving while the box is open reach no
    // callback.
    if (DeviceLink* unanswered = connect(hiddenWindow_)) {
        MessageBoxA(nullptr, "Can't find 3d input device.", "Quality Proof Failed", MB_ICONWARNING | MB_OK);
        closeLink(unanswered);
    }
    return false;
}

DeviceLink* DriverLink::connect(HWND window)
{
    record_ = {};
    record_.driverWindow = FindWindowA(driverWindowClass, nullptr);
    if (!record_.driverWindow)
        return nullptr;
    record_.targetWindow = window;
    record_.motionMessage = RegisterWindowMessageA("MotionEvent");
    record_.buttonPressMessage = RegisterWindowMessageA("ButtonPressEvent");
    record_.buttonReleaseMessage = RegisterWindowMessageA("ButtonReleaseEvent");
    record_.commandMessage = RegisterWindowMessageA("CommandEvent");
    // RegisterWindowMessageA returns 0 on failure, and a single missing number gives up the whole
    // connection.
    bool registered =
        record_.motionMessage && record_.buttonPressMessage && record_.buttonReleaseMessage && record_.commandMessage;
    if (registered && sendFocusRequest(&record_, window))
        return &record_;
    record_ = {};
    return nullptr;
}

bool DriverLink::focusRequest(HWND window)
{
    return sendFocusRequest(link_, window);
}

bool DriverLink::sendFocusRequest(DeviceLink* link, HWND window)
{
    if (!link)
        return false;
    // The target is recorded before the driver is looked up, so it changes even when the request
    // then fails.
    link->targetWindow = window;
    HWND driverWindow = FindWindowA(driverWindowClass, nullptr);
    if (!driverWindow)
        return false;
    // True means only that the request was queued, not that the driver has acted on it.
    return PostMessageA(driverWindow, link->commandMessage, focusCommand, reinterpret_cast<LPARAM>(window));
}

bool DriverLink::close()
{
    bool closed = closeLink(link_);
    link_ = nullptr;
    return closed;
}

bool DriverLink::closeLink(DeviceLink* link)
{
    if (!link)
        return false;
    // Must come before the reset, which wipes the command message number and the window handle it
    // uses. Its result is ignored: closing succeeds even if the driver has gone.
    sendFocusRequest(link, link->driverWindow);
    *link = {};
    return true;
}

// Motion can arrive faster than the handlers act on it, so every queued motion message is drained
// here and only the newest reaches the callback. Button messages are not drained: each comes in its
// own call, reported before the motion drained behind it.
LRESULT DriverLink::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!link_)
        return DefWindowProcA(window, message, wParam, lParam);
    const DeviceLink& link = *link_;
    DriverEvent event;
    bool motionSeen = false;
    bool buttonSeen = false;
    bool pressed = false;
    std::uint32_t button = 0;
    MSG current{};
    current.hwnd = window;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    do {
        switch (decodeDriverMessage(link, current.hwnd, current.message, current.wParam, current.lParam, event)) {
        case MotionEvent:
            motionSeen = true;
            break;
        case ButtonPressedEvent:
        case ButtonReleasedEvent:
            button = event.button;
            buttonSeen = true;
            pressed = event.kind == ButtonPressedEvent;
            break;
        default:
            break;
        }
    } while (PeekMessageA(&current, hiddenWindow_, link.motionMessage, link.motionMessage, PM_REMOVE));

    if (buttonSeen && buttonCallback_)
        buttonCallback_(static_cast<std::int32_t>(button), pressed ? 1 : 0);
    if (motionSeen && motionCallback_)
        motionCallback_(event.x, event.y, event.z, event.a, event.b, event.c);
    return DefWindowProcA(window, message, wParam, lParam);
}
