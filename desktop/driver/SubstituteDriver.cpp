#include "desktop/driver/SubstituteDriver.h"

#include "desktop/driver/MotionPacket.h"
#include "platform/rpc/RpcException.h"
#include "platform/rpc/Endpoints.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

namespace desktop {

namespace {

constexpr const char* windowClassName = "PELVANE_3D_CONTROLLER";
constexpr const char* serviceEndpoint = "Pelvane3DController";
const platform::RpcInterfaceId serviceInterface { "59147ae0-7eae-11d3-b7f8-0800690f904a", 1, 0 };
constexpr std::uint32_t focusCommand = 27695;
// What operation 1 reports; the program only cares that the call succeeds.
constexpr std::int32_t deviceConnected = 1;

platform::RpcOperation operation1(SubstituteDriver::Mode mode)
{
    if (mode == SubstituteDriver::Mode::ServiceFailing)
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
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(parameter)));
}

}

SubstituteDriver::SubstituteDriver(Mode mode)
{
    if (mode == Mode::Absent)
        return;
    motionMessage_ = RegisterWindowMessageA("MotionEvent");
    buttonPressMessage_ = RegisterWindowMessageA("ButtonPressEvent");
    buttonReleaseMessage_ = RegisterWindowMessageA("ButtonReleaseEvent");
    commandMessage_ = RegisterWindowMessageA("CommandEvent");

    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = &SubstituteDriver::windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = windowClassName;
    classRegistered_ = RegisterClassA(&windowClass) != 0;
    window_ = CreateWindowExA(0, windowClassName, "", 0, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    if (mode != Mode::ServiceMissing)
        serviceRegistered_ = platform::rpcRegisterInterface(serviceEndpoint, serviceInterface, { { 1, operation1(mode) } })
            == RPC_S_OK;
}

SubstituteDriver::~SubstituteDriver()
{
    if (serviceRegistered_)
        platform::rpcUnregisterInterface(serviceEndpoint, serviceInterface);
    if (window_)
        DestroyWindow(window_);
    if (classRegistered_)
        UnregisterClassA(windowClassName, GetModuleHandleA(nullptr));
}

bool SubstituteDriver::postMotion(const std::array<int, 6>& values, unsigned count)
{
    const MotionPacket packet = packMotion(values);
    for (unsigned i = 0; i < count; ++i)
        if (!post(motionMessage_, packet.wParam, packet.lParam))
            return false;
    return true;
}

bool SubstituteDriver::postButton(std::uint32_t button, bool pressed)
{
    return post(pressed ? buttonPressMessage_ : buttonReleaseMessage_, button, 0);
}

bool SubstituteDriver::post(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return eventWindow_ && PostMessageA(eventWindow_, message, wParam, lParam);
}

LRESULT CALLBACK SubstituteDriver::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto driver = reinterpret_cast<SubstituteDriver*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!driver)
        return DefWindowProcA(window, message, wParam, lParam);
    return driver->handleMessage(window, message, wParam, lParam);
}

LRESULT SubstituteDriver::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == commandMessage_ && static_cast<std::uint32_t>(wParam) == focusCommand) {
        eventWindow_ = windowFromParameter(lParam);
        ++focusCommandsReceived_;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}
