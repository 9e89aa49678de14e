#pragma once
// How deeply each thread has initialised COM. Internal to the platform layer; every thread has its own
// depth, and any thread may ask, so the table holds a lock.

#include <map>
#include <mutex>
#include <thread>

namespace platform::detail {

class ComApartments {
public:
    // The calling thread's depth before the change.
    int enter();
    // An unbalanced call is ignored rather than driving the depth negative.
    void leave();
    int depth();

private:
    std::mutex lock_;
    std::map<std::thread::id, int> depths_;
};

}  // namespace platform::detail
