#pragma once
// What a waiting loop does when its queue is idle. Internal to the platform layer; modal loops,
// GetMessageA and playScheduled share it so that all of them treat the script alike.

#include <cstdint>
#include <string>

namespace platform::detail {

// One step of the script: on the virtual clock, lets allowed time pass up to the next due timer (or
// the end of the allowance); otherwise runs the next scheduled action. False when there is neither.
bool doIdleWork();

// Nothing is queued, due or scripted. On the virtual clock this can never change, so it throws
// ModalLoopStalled naming `waiter`; on the real clock it blocks until something is posted or scheduled
// or the next timer is due. `seen` is the queue generation read before the queue was found idle.
void waitForWork(std::uint64_t seen, const std::string& waiter);

}  // namespace platform::detail
