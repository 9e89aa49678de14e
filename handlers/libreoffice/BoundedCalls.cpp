/*
 * Hands one call at a time to a detached worker thread, through a slot, two counters and a
 * condition variable under one mutex. The caller waits until the finished count reaches its ticket
 * or the bound passes. While the two counts differ further calls are refused, so the slot never
 * holds more than one.
 */
#include "handlers/libreoffice/BoundedCalls.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

struct BoundedCalls::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> call;
    std::uint64_t submitted = 0;
    std::uint64_t finished = 0;
    bool stopping = false;

    bool busy() const { return finished != submitted; }

    void serve()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || call; });
            // A call already in the slot is still run after stopping is set; the worker ends only
            // when the slot is empty.
            if (!call)
                return;
            std::function<void()> next = std::move(call);
            call = nullptr;
            lock.unlock();
            try {
                next();
            } catch (...) {
                // A call reports through what it captured; nothing may end the worker.
            }
            // Destroys what the call captured outside the lock, and before the caller can learn
            // that the call is done.
            next = nullptr;
            lock.lock();
            finished = submitted;
            changed.notify_all();
        }
    }
};

BoundedCalls::BoundedCalls(std::chrono::milliseconds bound) : bound_(bound), state(std::make_shared<State>())
{
    std::thread([shared = state] { shared->serve(); }).detach();
}

BoundedCalls::~BoundedCalls()
{
    const std::lock_guard lock(state->mutex);
    state->stopping = true;
    state->changed.notify_all();
}

BoundedCalls::Outcome BoundedCalls::run(std::function<void()> call)
{
    std::unique_lock lock(state->mutex);
    if (state->busy())
        return Outcome::Busy;
    state->call = std::move(call);
    const std::uint64_t ticket = ++state->submitted;
    state->changed.notify_all();
    const bool came = state->changed.wait_for(lock, bound_, [&] { return state->finished >= ticket; });
    return came ? Outcome::Done : Outcome::Abandoned;
}
