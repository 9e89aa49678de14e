#pragma once
// The desktop clock. On the virtual clock (the default: tests and scripts) time stands still until
// someone moves it; on the real clock (live runs, chosen by the launcher) it follows the steady clock.

#include "platform/Types.h"

#include <cstdint>

namespace platform {

enum class ClockMode { Virtual, Real };

void setClockMode(ClockMode mode);
ClockMode clockMode();

// Milliseconds since the clock started.
std::uint64_t now();

// Virtual clock, outside modal loops: lets `milliseconds` pass. Time moves from due timer to due timer
// in time order (ties in the order the timers were started) and everything they cause is dispatched at
// their moment; finally the clock stands at the end of the span with the queue idle. On the real clock
// it only dispatches what is pending.
void advanceTime(std::uint64_t milliseconds);

}  // namespace platform
