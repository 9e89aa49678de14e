#pragma once
// A window that a driver has been told to send its events to, as the driver link's hidden window is,
// and a look at the messages queued for it.

#include "drivers/contract/DriverContract.h"
#include "drivers/contract/MotionPacket.h"
#include "drivers/evdev/DeviceDescription.h"
#include "platform/time/Clock.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace drivertest {

constexpr WPARAM focusCommand = 27695;

// What a driver posted, readable in a failure message: "motion 0 512 0 0 0 0", "press 1", "release 1".
inline std::string describePosted(const MSG& message)
{
    if (message.message == RegisterWindowMessageA("ButtonPressEvent"))
        return "press " + std::to_string(message.wParam);
    if (message.message == RegisterWindowMessageA("ButtonReleaseEvent"))
        return "release " + std::to_string(message.wParam);
    if (message.message != RegisterWindowMessageA("MotionEvent"))
        return "other " + std::to_string(message.message);
    // Sign-extends each field of the wire format.
    auto field = [](std::uint32_t packed, int shift, int width) {
        const int value = static_cast<int>((packed >> shift) & ((1u << width) - 1));
        return value >= (1 << (width - 1)) ? value - (1 << width) : value;
    };
    const auto w = static_cast<std::uint32_t>(message.wParam);
    const auto l = static_cast<std::uint32_t>(message.lParam);
    std::string text = "motion";
    for (int value :
         {field(w, 0, 11), field(w, 11, 11), field(w, 22, 10), field(l, 0, 11), field(l, 11, 11), field(l, 22, 10)})
        text += " " + std::to_string(value);
    return text;
}

inline std::string motion(const drivers::AxisValues& values)
{
    std::string text = "motion";
    for (int value : values)
        text += " " + std::to_string(value);
    return text;
}

// The target keeps what reaches its window procedure (when the desktop clock moves, the queue is
// dispatched), with the desktop time it arrived at.
struct Delivered {
    std::uint64_t time;
    std::string message;
    bool operator==(const Delivered&) const = default;
    friend void PrintTo(const Delivered& each, std::ostream* out) { *out << each.time << " " << each.message; }
};

inline std::vector<Delivered>& deliveredToTarget()
{
    static std::vector<Delivered> delivered;
    return delivered;
}

inline LRESULT CALLBACK targetProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const MSG received{window, message, wParam, lParam, 0, {}};
    if (describePosted(received).rfind("other", 0) != 0)
        deliveredToTarget().push_back({platform::now(), describePosted(received)});
    return DefWindowProcA(window, message, wParam, lParam);
}

class DriverTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::resetDesktop();
        deliveredToTarget().clear();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = targetProcedure;
        windowClass.lpszClassName = "EventTarget";
        RegisterClassA(&windowClass);
        target = CreateWindowExA(0, "EventTarget", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(target, nullptr);
    }

    // Tells the driver whose contract window is `driverWindow` to send its events to the target.
    void focus(HWND driverWindow)
    {
        ASSERT_NE(driverWindow, nullptr);
        ASSERT_TRUE(PostMessageA(driverWindow, RegisterWindowMessageA("CommandEvent"), focusCommand,
                                 reinterpret_cast<LPARAM>(target)));
        platform::pumpMessages();
    }

    // Everything the target received since the last call, described: what was dispatched to it, then
    // what is still queued for it (taken out).
    std::vector<std::string> posted()
    {
        std::vector<std::string> messages;
        for (const Delivered& each : std::exchange(deliveredToTarget(), {}))
            messages.push_back(each.message);
        MSG message{};
        while (PeekMessageA(&message, target, 0, 0, PM_REMOVE))
            messages.push_back(describePosted(message));
        return messages;
    }

    HWND target = nullptr;
};

}  // namespace drivertest
