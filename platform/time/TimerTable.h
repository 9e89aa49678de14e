#pragma once
// The running window timers. Internal to the platform layer; the public face is Timer.h.

#include "platform/time/Timer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::detail {

struct Timer {
    HWND window = nullptr;
    UINT_PTR id = 0;
    std::uint64_t period = 1;
    TIMERPROC procedure = nullptr;
    std::uint64_t due = 0;
    std::uint64_t startOrder = 0;  // breaks ties between timers due at the same moment
};

class TimerTable {
public:
    static TimerTable& instance();

    UINT_PTR start(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure, std::uint64_t now);
    bool kill(HWND window, UINT_PTR id);
    void killAllOf(HWND window);

    // The earliest timer due at `now` that `accepts` lets through, or null.
    template <typename Predicate> Timer* firstDue(std::uint64_t now, Predicate accepts)
    {
        Timer* best = nullptr;
        for (Timer& timer : timers_)
            if (timer.due <= now && accepts(timer) && (!best || earlier(timer, *best)))
                best = &timer;
        return best;
    }
    bool isRunning(HWND window, UINT_PTR id, TIMERPROC procedure) const;
    // When the next timer is due, if any runs.
    std::optional<std::uint64_t> nextDue() const;
    // When the first timer falls due after `moment`.
    std::optional<std::uint64_t> nextDueAfter(std::uint64_t moment) const;

private:
    static bool earlier(const Timer& left, const Timer& right);

    std::vector<Timer> timers_;
    std::uint64_t nextOrder_ = 0;
    UINT_PTR nextThreadTimerId_ = 1;
};

}  // namespace platform::detail
