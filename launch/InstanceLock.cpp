#include "launch/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <utility>

std::optional<InstanceLock> InstanceLock::take(const std::filesystem::path& folder, std::string& error)
{
    const std::filesystem::path file = folder / "lock";
    platform::UniqueFd descriptor(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!descriptor) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (flock(descriptor.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            error = "cannot lock " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return InstanceLock(std::move(descriptor));
}
