/*
 * Plays the driver towards the program through a hidden window and an RPC service. The constructor
 * registers the message names, makes the window and then offers the service; the destructor undoes
 * this in reverse. A focus command arriving in handleMessage stores the target window, and
 * postMotion and postButton send to it through post. That handle is the state shared between
 * threads, which is why it is atomic.
 */
#include "drivers/contract/DriverContract.h"

#include "drivers/contract/MotionPacket.h"
#include "platform/rpc/Endpoints.h"
#include "platform/rpc/RpcException.h"
#include "platform/time/Timer.h"
#include "platform/window/Messages.h"
#include "platform/window/OwnedWindow.h"
#include "platform/window/Window.h"

namespace drivers {

namespace {

constexpr const char* windowClassName = "PELVANE_3D_CONTROLLER";
constexpr const char* serviceEndpoint = "Pelvane3DController";
const platform::RpcInterfaceId serviceInterface{"59147ae0-7eae-11d3-b7f8-0800690f904a", 1, 0};
constexpr std::uint32_t focusCommand = 27695;
// What operation 1 reports; the program only cares that the call succeeds.
constexpr std::int32_t deviceConnected = 1;

// Picks the handler once, when the service is registered: Failing gets one that throws on each
// call, other values get one that ignores its arguments and returns a single integer.
platform::RpcOperation operation1(DriverContract::Service service)
{
    if (service == DriverContract::Service::Failing)
        return [](platform::RpcBuffer&) -> platform::RpcBuffer { throw platform::RpcException(RPC_S_CALL_FAILED); };
    return [](platform::RpcBuffer&) {
        platform::RpcBuffer results;
        results.putInt32(deviceConnected);
        return results;
    };
}

// Handles travel in the low 32 bits of a message parameter.
HWND windowFromParameter(LPARAM parameter)
{
    // The cast to 32 bits drops the upper half, so a sign-extended parameter such as
    // 0xFFFFFFFF80010002 still gives the handle 0x80010002.
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(parameter)));
}

}  // namespace

DriverContract::DriverContract(Service service)
{
    // Registering the same string gives the same message number in each process of the desktop, so
    // both sides agree on it without a shared constant. The numbers are fetched before the window
    // exists because handleMessage compares against them.
    motionMessage_ = RegisterWindowMessageA("MotionEvent");
    buttonPressMessage_ = RegisterWindowMessageA("ButtonPressEvent");
    buttonReleaseMessage_ = RegisterWindowMessageA("ButtonReleaseEvent");
    commandMessage_ = RegisterWindowMessageA("CommandEvent");

    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &platform::ownedWindowProcedure<DriverContract, &DriverContract::handleMessage>;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = windowClassName;
    classRegistered_ = RegisterClassA(&windowClass) != 0;
    window_ = CreateWindowExA(0, windowClassName, "", 0, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    platform::attachWindowOwner(window_, this);

    if (service != Service::Missing)
        serviceRegistered_ =
            platform::rpcRegisterInterface(serviceEndpoint, serviceInterface, {{1, operation1(service)}}) == RPC_S_OK;
}

DriverContract::~DriverContract()
{
    if (serviceRegistered_)
        platform::rpcUnregisterInterface(serviceEndpoint, serviceInterface);
    // The window goes before its class, since a class cannot be unregistered while a window of it
    // exists.
    if (window_)
        DestroyWindow(window_);
    if (classRegistered_)
        UnregisterClassA(windowClassName, GetModuleHandleA(nullptr));
}

bool DriverContract::postMotion(const std::array<int, 6>& values, unsigned count)
{
    // Packed once, as each repeat carries the same values. A failed post ends the loop, but
    // messages already queued stay queued; a count of 0 returns true even without an event window.
    const MotionPacket packet = packMotion(values);
    for (unsigned i = 0; i < count; ++i)
        if (!post(motionMessage_, packet.wParam, packet.lParam))
            return false;
    return true;
}

bool DriverContract::postButton(std::uint32_t button, bool pressed)
{
    return post(pressed ? buttonPressMessage_ : buttonReleaseMessage_, button, 0);
}

bool DriverContract::post(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Loaded once, so the null test and the post use the same handle even if a focus command
    // changes it in between on the window's thread.
    const HWND target = eventWindow_.load();
    return target && PostMessageA(target, message, wParam, lParam);
}

bool DriverContract::startTimer(UINT_PTR timer, unsigned milliseconds)
{
    // With no callback given, expiry arrives as WM_TIMER in handleMessage. Starting an id that is
    // already running replaces that timer.
    return window_ && SetTimer(window_, timer, milliseconds, nullptr) != 0;
}

void DriverContract::stopTimer(UINT_PTR timer)
{
    if (window_)
        KillTimer(window_, timer);
}

LRESULT DriverContract::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == commandMessage_ && static_cast<std::uint32_t>(wParam) == focusCommand) {
        // Stored before the observer runs, so an observer that posts at once reaches the new
        // window. A zero parameter clears the target, and posts then return false.
        eventWindow_ = windowFromParameter(lParam);
        ++focusCommandsReceived_;
        if (focusObserver_)
            focusObserver_(eventWindow_.load());
        return 0;
    }
    // Without a handler, timer messages fall through to the default procedure.
    if (message == WM_TIMER && timerHandler_) {
        timerHandler_(wParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace drivers
