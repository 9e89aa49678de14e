/*
 * Holds the queued actions, the allowance of virtual time and the moment until which actions are
 * held back. One mutex guards all three, but for a single call at a time, so a value read may have
 * changed by the next call.
 */
#include "platform/input/ScriptedActions.h"

#include "platform/desktop/Desktop.h"

#include <algorithm>

namespace platform::detail {

ScriptedActions& ScriptedActions::instance()
{
    return Desktop::current().threadShared->script;
}

void ScriptedActions::add(std::function<void()> action)
{
    // An empty function must not enter the queue, because takeNext returns one to say that nothing
    // is queued.
    if (!action)
        return;
    std::lock_guard guard(lock_);
    actions_.push_back(std::move(action));
}

std::function<void()> ScriptedActions::takeNext()
{
    std::lock_guard guard(lock_);
    if (actions_.empty())
        return {};
    // The caller runs the action after the lock is released, so the action may itself schedule
    // more without a deadlock.
    auto action = std::move(actions_.front());
    actions_.pop_front();
    return action;
}

std::size_t ScriptedActions::pending()
{
    std::lock_guard guard(lock_);
    return actions_.size();
}

void ScriptedActions::allow(std::uint64_t milliseconds)
{
    std::lock_guard guard(lock_);
    allowed_ += milliseconds;
}

std::uint64_t ScriptedActions::allowed()
{
    std::lock_guard guard(lock_);
    return allowed_;
}

void ScriptedActions::spend(std::uint64_t milliseconds)
{
    std::lock_guard guard(lock_);
    // The allowance is unsigned: spending 30 out of 20 leaves 0 instead of wrapping round.
    allowed_ -= std::min(allowed_, milliseconds);
}

void ScriptedActions::holdUntil(std::uint64_t moment)
{
    std::lock_guard guard(lock_);
    // A hold can only move later: after 1500, a call with 1200 changes nothing.
    heldUntil_ = std::max(heldUntil_, moment);
}

std::uint64_t ScriptedActions::heldUntil()
{
    std::lock_guard guard(lock_);
    return heldUntil_;
}

}  // namespace platform::detail
