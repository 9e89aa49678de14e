/*
 * Posted messages, the set of live window handles and the pending quit code sit behind one lock,
 * so any thread may post. Each post, quit request or wake-up raises a counter under that lock and
 * notifies after releasing it. A loop reads the counter, looks for work, then waits for the
 * counter to differ from what it read.
 */
#include "platform/window/MessageQueue.h"

#include "platform/desktop/Desktop.h"

#include <algorithm>

namespace platform::detail {

namespace {
const HWND threadMessagesOnly = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));
}

bool MessageFilter::acceptsWindow(HWND target) const
{
    if (window == nullptr)
        return true;
    // Messages posted to the thread itself carry a null window.
    if (window == threadMessagesOnly)
        return target == nullptr;
    return target == window;
}

bool MessageFilter::acceptsId(UINT id) const
{
    // Only the pair 0, 0 lifts the limit; 5, 0 would accept nothing.
    if (minId == 0 && maxId == 0)
        return true;
    return id >= minId && id <= maxId;
}

MessageQueue& MessageQueue::instance()
{
    return Desktop::current().threadShared->queue;
}

bool MessageQueue::post(const MSG& msg)
{
    {
        std::lock_guard guard(lock_);
        // Checked under the same lock as the push, so removeLiveWindow cannot run in between and
        // leave a message for a dead handle.
        if (msg.hwnd != nullptr && !liveWindows_.contains(reinterpret_cast<std::uintptr_t>(msg.hwnd)))
            return false;
        posted_.push_back(msg);
        ++generation_;
    }
    changed_.notify_all();
    return true;
}

std::optional<MSG> MessageQueue::find(const MessageFilter& filter, bool remove)
{
    std::lock_guard guard(lock_);
    const auto found =
        std::find_if(posted_.begin(), posted_.end(), [&](const MSG& msg) { return filter.accepts(msg); });
    if (found == posted_.end())
        return std::nullopt;
    MSG msg = *found;
    if (remove)
        posted_.erase(found);
    return msg;
}

void MessageQueue::addLiveWindow(HWND window)
{
    std::lock_guard guard(lock_);
    liveWindows_.insert(reinterpret_cast<std::uintptr_t>(window));
}

void MessageQueue::removeLiveWindow(HWND window)
{
    std::lock_guard guard(lock_);
    liveWindows_.erase(reinterpret_cast<std::uintptr_t>(window));
    std::erase_if(posted_, [window](const MSG& msg) { return msg.hwnd == window; });
}

void MessageQueue::postQuit(int exitCode)
{
    {
        std::lock_guard guard(lock_);
        // Kept apart from the posted messages, so a second request replaces the first code.
        quitCode_ = exitCode;
        ++generation_;
    }
    changed_.notify_all();
}

std::optional<int> MessageQueue::findQuit(bool remove)
{
    std::lock_guard guard(lock_);
    auto code = quitCode_;
    if (remove)
        quitCode_.reset();
    return code;
}

std::uint64_t MessageQueue::generation()
{
    std::lock_guard guard(lock_);
    return generation_;
}

void MessageQueue::wake()
{
    {
        std::lock_guard guard(lock_);
        ++generation_;
    }
    changed_.notify_all();
}

void MessageQueue::waitForWork(std::uint64_t seen, std::optional<std::chrono::steady_clock::time_point> deadline)
{
    std::unique_lock guard(lock_);
    // Guards against spurious wake-ups and earlier changes: with seen 7 and the counter already at
    // 8, the wait returns without sleeping.
    auto ready = [&] { return generation_ != seen; };
    if (deadline)
        changed_.wait_until(guard, *deadline, ready);
    else
        changed_.wait(guard, ready);
}

}  // namespace platform::detail
