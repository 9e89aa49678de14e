/*
 * Opens the lock file and tries an exclusive flock without waiting; the returned object owns the
 * descriptor, and with it the lock.
 */
#include "launch/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <utility>

platform::Expected<std::optional<InstanceLock>> InstanceLock::take(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / "lock";
    // The lock belongs to the open file, so a started program inheriting the descriptor could keep
    // it held; O_CLOEXEC prevents that.
    platform::UniqueFd descriptor(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!descriptor)
        return platform::failure("cannot open " + file.string() + ": " + std::strerror(errno));
    if (flock(descriptor.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            return platform::failure("cannot lock " + file.string() + ": " + std::strerror(errno));
        // Held elsewhere: a success without a lock.
        return std::optional<InstanceLock>();
    }
    return std::optional<InstanceLock>(InstanceLock(std::move(descriptor)));
}
