#pragma once
// What the user will do next: the queue of scheduled actions and the time the script allows to pass.
// Internal to the platform layer; the public face is UserInput.h. Any thread may add to it.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace platform::detail {

class ScriptedActions {
public:
    // The current desktop's actions, for the user-interface thread; other threads go through
    // Desktop::sharedWithThreads().
    static ScriptedActions& instance();

    void add(std::function<void()> action);
    // Takes the oldest action out; empty when none is queued.
    std::function<void()> takeNext();
    std::size_t pending();

    void allow(std::uint64_t milliseconds);
    std::uint64_t allowed();
    void spend(std::uint64_t milliseconds);
    // On the real clock time passes by itself: a script that lets time pass holds its next action back
    // until the clock reaches `moment`.
    void holdUntil(std::uint64_t moment);
    std::uint64_t heldUntil();

private:
    std::mutex lock_;
    std::deque<std::function<void()>> actions_;
    std::uint64_t allowed_ = 0;
    std::uint64_t heldUntil_ = 0;
};

}  // namespace platform::detail
