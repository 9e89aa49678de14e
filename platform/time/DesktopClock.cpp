/*
 * Gives desktop time from one of two sources: a stored moment that is moved by hand, or the
 * distance of the steady clock from a stored start. A mode change sets both from the current
 * reading, so time runs on without a jump.
 */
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
    if (mode == mode_.load())
        return;
    // The clock goes on from where it stands, so timers keep their due times.
    const std::uint64_t current = now();
    virtualNow_.store(current);
    // With the clock at 5000, the start is placed 5000 ms in the past, and real readings go on
    // from 5000.
    realStart_.store(
        (std::chrono::steady_clock::now() - std::chrono::milliseconds(current)).time_since_epoch().count());
    mode_.store(mode);
}

std::uint64_t DesktopClock::now() const
{
    if (mode_.load() == ClockMode::Virtual)
        return virtualNow_.load();
    const auto elapsed = std::chrono::steady_clock::now() - realInstant(0);
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void DesktopClock::moveTo(std::uint64_t moment)
{
    if (mode_.load() == ClockMode::Virtual)
        virtualNow_.store(std::max(virtualNow_.load(), moment));
}

std::chrono::steady_clock::time_point DesktopClock::realInstant(std::uint64_t moment) const
{
    return std::chrono::steady_clock::time_point(Ticks(realStart_.load())) + std::chrono::milliseconds(moment);
}

}  // namespace platform::detail
