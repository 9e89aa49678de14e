#pragma once
// Waiting on what a program writes into a folder: the condition is looked at again whenever inotify
// tells of a change there, so nothing sleeps on a timer.

#include "platform/files/UniqueFd.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace testsupport {

// Waits at most `limit` until `condition` holds, waking on the inotify events `changes` (IN_CREATE...)
// in `folder`; whether it held at the end.
inline bool waitForFolderChange(const std::filesystem::path& folder, std::uint32_t changes,
                                const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const platform::UniqueFd watch(inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    inotify_add_watch(watch.get(), folder.c_str(), changes);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition())
            return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd events{watch.get(), POLLIN, 0};
        if (poll(&events, 1, static_cast<int>(left.count())) > 0) {
            char buffer[4096];
            while (read(watch.get(), buffer, sizeof buffer) > 0) {
            }
        }
    }
}

}  // namespace testsupport
