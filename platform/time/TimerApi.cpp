/*
 * Connects the Windows timer calls and the public clock functions to the desktop's timer table and
 * clock. SetTimer passes the current time along, because the table has no clock of its own.
 */
#include "platform/time/Clock.h"
#include "platform/time/DesktopClock.h"
#include "platform/time/Timer.h"
#include "platform/time/TimerTable.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

using platform::detail::DesktopClock;
using platform::detail::TimerTable;

extern "C" {

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure)
{
    if (window && !IsWindow(window))
        return 0;
    return TimerTable::instance().start(window, id, milliseconds, procedure, DesktopClock::instance().now());
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    return TimerTable::instance().kill(window, id) ? TRUE : FALSE;
}

DWORD GetTickCount()
{
    // The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days.
    return static_cast<DWORD>(DesktopClock::instance().now());
}

}  // extern "C"

namespace platform {

void setClockMode(ClockMode mode)
{
    DesktopClock::instance().setMode(mode);
}

ClockMode clockMode()
{
    return DesktopClock::instance().mode();
}

std::uint64_t now()
{
    return DesktopClock::instance().now();
}

void advanceTime(std::uint64_t milliseconds)
{
    auto& clock = DesktopClock::instance();
    // What is already pending is dispatched before time moves, so it still sees the old moment.
    pumpMessages();
    if (clock.mode() != ClockMode::Virtual)
        return;
    const std::uint64_t end = clock.now() + milliseconds;
    // Each due moment in turn, so that what one timer causes happens before later timers fire.
    while (const auto next = TimerTable::instance().nextDueAfter(clock.now())) {
        if (*next > end)
            break;
        // With timers due at 30 and 50 and a span of 40 from 0, the clock stops at 30, then at 40.
        // The search looks strictly past the present, so a timer left undispatched cannot hold the
        // loop in place.
        clock.moveTo(*next);
        pumpMessages();
    }
    clock.moveTo(end);
    pumpMessages();
}

}  // namespace platform
