#pragma once
// Runs calls into another process on a thread of its own, so that the user-interface thread waits at
// most `bound` for each. A call still running then is abandoned: it goes on to its end on the worker and
// its result is dropped, and until it has come back every further call is refused at once rather than
// queued behind it (a hung peer must not build up a backlog that replays when it wakes up).
//
// The worker's state is shared with the thread, so a call that never comes back (a stopped peer) does
// not keep the program from ending: the thread is left behind instead of joined.

#include <chrono>
#include <functional>
#include <memory>

class BoundedCalls {
public:
    enum class Outcome { Done, Abandoned, Busy };

    explicit BoundedCalls(std::chrono::milliseconds bound);
    ~BoundedCalls();
    BoundedCalls(const BoundedCalls&) = delete;
    BoundedCalls& operator=(const BoundedCalls&) = delete;

    // Runs `call` on the worker and waits for it, at most the bound. Busy, without running it, while an
    // abandoned call is still out. What `call` throws is swallowed there: calls report through what
    // they capture.
    Outcome run(std::function<void()> call);

    std::chrono::milliseconds bound() const { return bound_; }

private:
    struct State;
    std::chrono::milliseconds bound_;
    std::shared_ptr<State> state;
};
