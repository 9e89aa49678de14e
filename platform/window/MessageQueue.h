#pragma once
// The posted-message queue of the user-interface thread. Internal to the platform layer.
//
// It is the only part of the desktop that other threads touch, so it holds the lock: posting, taking,
// the set of handles that still name a window (a post to any other handle fails), and the wake-up of a
// loop that waits on the real clock.

#include "platform/window/Messages.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_set>

namespace platform::detail {

struct MessageFilter {
    HWND window = nullptr;
    UINT minId = 0;
    UINT maxId = 0;

    bool acceptsWindow(HWND target) const;
    bool acceptsId(UINT id) const;
    bool accepts(const MSG& msg) const { return acceptsWindow(msg.hwnd) && acceptsId(msg.message); }
};

class MessageQueue {
public:
    // The current desktop's queue, for the user-interface thread; other threads go through
    // Desktop::sharedWithThreads().
    static MessageQueue& instance();
    MessageQueue() = default;
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // False when `msg.hwnd` is not null and does not name a live window.
    bool post(const MSG& msg);
    // The first message the filter accepts, taken out when `remove` is set.
    std::optional<MSG> find(const MessageFilter& filter, bool remove);

    void addLiveWindow(HWND window);
    // Forgets the handle and drops every message waiting for it.
    void removeLiveWindow(HWND window);

    void postQuit(int exitCode);
    // The pending quit request's exit code, cleared when `remove` is set.
    std::optional<int> findQuit(bool remove);

    // Counts posts, quit requests and wake-ups; a waiting loop reads it before it looks for work, so
    // that nothing arriving in between is missed.
    std::uint64_t generation();
    // Wakes a loop that waits in waitForWork.
    void wake();
    // Blocks until the generation differs from `seen` or the deadline passes (none: no limit).
    void waitForWork(std::uint64_t seen, std::optional<std::chrono::steady_clock::time_point> deadline);

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<MSG> posted_;
    std::unordered_set<std::uintptr_t> liveWindows_;
    std::optional<int> quitCode_;
    std::uint64_t generation_ = 0;
};

}  // namespace platform::detail
