#pragma once
// The clock's state. Internal to the platform layer; the public face is Clock.h.

#include "platform/time/Clock.h"

#include <chrono>
#include <cstdint>

namespace platform::detail {

class DesktopClock {
public:
    static DesktopClock& instance();

    ClockMode mode() const { return mode_; }
    void setMode(ClockMode mode);
    std::uint64_t now() const;
    // Virtual clock only: moves time forward to `moment` (never backward).
    void moveTo(std::uint64_t moment);
    // The steady-clock instant of a moment on the real clock.
    std::chrono::steady_clock::time_point realInstant(std::uint64_t moment) const;

private:
    ClockMode mode_ = ClockMode::Virtual;
    std::uint64_t virtualNow_ = 0;
    std::chrono::steady_clock::time_point realStart_ = std::chrono::steady_clock::now();
};

}  // namespace platform::detail
