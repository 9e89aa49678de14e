#pragma once
// The clock's state. Internal to the platform layer; the public face is Clock.h.
//
// Any thread may read the clock (PostMessageA stamps each message with its time, and drivers post from
// threads of their own); only the user-interface thread moves it or changes its mode. Each part is
// atomic, and a mode change publishes the new mode last, so a reader sees the new mode only together
// with the time it goes on from.

#include "platform/time/Clock.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace platform::detail {

class DesktopClock {
public:
    static DesktopClock& instance();

    ClockMode mode() const { return mode_.load(); }
    void setMode(ClockMode mode);
    std::uint64_t now() const;
    // Virtual clock only: moves time forward to `moment` (never backward).
    void moveTo(std::uint64_t moment);
    // The steady-clock instant of a moment on the real clock.
    std::chrono::steady_clock::time_point realInstant(std::uint64_t moment) const;

private:
    using Ticks = std::chrono::steady_clock::duration;

    std::atomic<ClockMode> mode_ = ClockMode::Virtual;
    std::atomic<std::uint64_t> virtualNow_ = 0;
    // When the real clock stood at 0, in steady-clock ticks.
    std::atomic<Ticks::rep> realStart_ = std::chrono::steady_clock::now().time_since_epoch().count();
};

}  // namespace platform::detail
