/*
 * Gives a loop with an empty queue its next step, or lets it sleep. doIdleWork spends allowed time
 * on the virtual clock before it takes a queued action, so the action runs at the later time. When
 * it returns false, waitForWork follows: it blocks on the real clock and throws on the virtual
 * one.
 */
#include "platform/input/IdleWork.h"

#include "platform/input/ScriptedActions.h"
#include "platform/time/DesktopClock.h"
#include "platform/time/TimerTable.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ModalLoop.h"

namespace platform::detail {

bool doIdleWork()
{
    auto& clock = DesktopClock::instance();
    auto& script = ScriptedActions::instance();
    if (clock.mode() == ClockMode::Virtual) {
        if (const std::uint64_t allowed = script.allowed(); allowed > 0) {
            const std::uint64_t now = clock.now();
            std::uint64_t step = allowed;
            // Stopping at the next timer lets the caller dispatch it before more time passes: at
            // 100 with 50 allowed and a timer due at 120, the step is 20 and 30 stay allowed.
            if (const auto next = TimerTable::instance().nextDueAfter(now))
                step = std::min(step, *next - now);
            script.spend(step);
            clock.moveTo(now + step);
            return true;
        }
    }
    if (clock.mode() == ClockMode::Real && clock.now() < script.heldUntil())
        return false;
    if (auto action = script.takeNext()) {
        action();
        return true;
    }
    return false;
}

void waitForWork(std::uint64_t seen, const std::string& waiter)
{
    auto& clock = DesktopClock::instance();
    if (clock.mode() == ClockMode::Virtual)
        throw ModalLoopStalled(waiter + " is waiting for the user, but no scripted action is left"
                                        " and no time is allowed to pass");
    std::optional<std::chrono::steady_clock::time_point> deadline;
    if (const auto next = TimerTable::instance().nextDue())
        deadline = clock.realInstant(*next);
    // A held moment is not cleared once it is reached, so a past one is skipped; as a deadline it
    // would already have expired.
    if (const std::uint64_t held = ScriptedActions::instance().heldUntil(); held > clock.now()) {
        const auto resume = clock.realInstant(held);
        deadline = deadline ? std::min(*deadline, resume) : resume;
    }
    MessageQueue::instance().waitForWork(seen, deadline);
}

}  // namespace platform::detail
