/*
 * Holds an exclusive flock() on a file for as long as the object lives. The open descriptor is the
 * claim: take() acquires it, a move hands it on, and the destructor closes it, which releases the
 * lock.
 */
#include "launch/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

std::optional<InstanceLock> InstanceLock::take(const std::filesystem::path& folder, std::string& error)
{
    const std::filesystem::path file = folder / "lock";
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Held by another program: `error` stays as it was, which is how a caller tells this from
        // a real failure.
        if (errno != EWOULDBLOCK)
            error = "cannot lock " + file.string() + ": " + std::strerror(errno);
        close(descriptor);
        return std::nullopt;
    }
    return InstanceLock(descriptor);
}

// The source is left with -1, so its destructor does not close the descriptor now owned here.
InstanceLock::InstanceLock(InstanceLock&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}

InstanceLock::~InstanceLock()
{
    if (descriptor >= 0)
        close(descriptor);
}
