#include "platform/time/DesktopClock.h"

#include "platform/desktop/Desktop.h"

#include <algorithm>

namespace platform::detail {

DesktopClock& DesktopClock::instance()
{
    return Desktop::current().threadShared->clock;
}

void DesktopClock::setMode(ClockMode mode)
{
    if (mode == mode_)
        return;
    // The clock goes on from where it stands, so timers keep their due times.
    const std::uint64_t current = now();
    mode_ = mode;
    virtualNow_ = current;
    realStart_ = std::chrono::steady_clock::now() - std::chrono::milliseconds(current);
}

std::uint64_t DesktopClock::now() const
{
    if (mode_ == ClockMode::Virtual)
        return virtualNow_;
    const auto elapsed = std::chrono::steady_clock::now() - realStart_;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void DesktopClock::moveTo(std::uint64_t moment)
{
    if (mode_ == ClockMode::Virtual)
        virtualNow_ = std::max(virtualNow_, moment);
}

std::chrono::steady_clock::time_point DesktopClock::realInstant(std::uint64_t moment) const
{
    return realStart_ + std::chrono::milliseconds(moment);
}

}  // namespace platform::detail
