/*
 * Holds the running timers in an unsorted vector, with window and id together as the key, and
 * finds due ones by scanning it. Due times are absolute moments on the caller's clock. Starting or
 * ending a timer can move the entries, so a pointer from firstDue must not be kept across either.
 */
#include "platform/time/TimerTable.h"

#include "platform/desktop/Desktop.h"

#include <algorithm>

namespace platform::detail {

TimerTable& TimerTable::instance()
{
    return Desktop::current().timers;
}

bool TimerTable::earlier(const Timer& left, const Timer& right)
{
    return left.due != right.due ? left.due < right.due : left.startOrder < right.startOrder;
}

UINT_PTR TimerTable::start(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure, std::uint64_t now)
{
    // Timers without a window share the null window as key, so a fresh id keeps them apart.
    if (window == nullptr)
        id = nextThreadTimerId_++;
    else if (id == 0)
        id = 1;
    // A period of 0 would be due again at once; started at 100, such a timer is due at 101.
    const std::uint64_t period = std::max<UINT>(milliseconds, 1);
    const Timer timer{window, id, period, procedure, now + period, nextOrder_++};
    const auto existing =
        std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.window == window && t.id == id; });
    // A restart also takes a new start order, so the timer goes behind others due at the same
    // moment.
    if (existing != timers_.end())
        *existing = timer;
    else
        timers_.push_back(timer);
    return id;
}

bool TimerTable::kill(HWND window, UINT_PTR id)
{
    return std::erase_if(timers_, [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

void TimerTable::killAllOf(HWND window)
{
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window; });
}

bool TimerTable::isRunning(HWND window, UINT_PTR id, TIMERPROC procedure) const
{
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.window == window && t.id == id && t.procedure == procedure; });
}

std::optional<std::uint64_t> TimerTable::nextDue() const
{
    if (timers_.empty())
        return std::nullopt;
    return std::min_element(timers_.begin(), timers_.end(), earlier)->due;
}

std::optional<std::uint64_t> TimerTable::nextDueAfter(std::uint64_t moment) const
{
    std::optional<std::uint64_t> next;
    // With timers due at 40, 90 and 70, moment 40 gives 70: the one at 40 no longer counts.
    for (const Timer& timer : timers_)
        if (timer.due > moment && (!next || timer.due < *next))
            next = timer.due;
    return next;
}

}  // namespace platform::detail
