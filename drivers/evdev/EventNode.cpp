/*
 * Opens event nodes and words the refusal for a path that is something else. openEventNode judges
 * the descriptor it already holds, while kindOfFile asks the file system again by name.
 */
#include "drivers/evdev/EventNode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace drivers {

int openEventNode(const std::string& path, int& error)
{
    // O_NONBLOCK also keeps the open itself from waiting on a named pipe that has no writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = errno;
        return -1;
    }
    struct stat information {};
    if (::fstat(descriptor, &information) != 0 || !S_ISCHR(information.st_mode)) {
        ::close(descriptor);
        error = ENOTTY;
        return -1;
    }
    return descriptor;
}

std::string kindOfFile(const std::string& path)
{
    struct stat information {};
    // Links are followed, so the target is described. A failure of whatever sort, even a folder
    // that may not be searched, reads as "nothing".
    if (::stat(path.c_str(), &information) != 0)
        return "nothing";
    if (S_ISDIR(information.st_mode))
        return "a folder";
    if (S_ISREG(information.st_mode))
        return "a regular file";
    if (S_ISFIFO(information.st_mode))
        return "a named pipe";
    if (S_ISSOCK(information.st_mode))
        return "a socket";
    if (S_ISCHR(information.st_mode))
        return "a device";
    if (S_ISBLK(information.st_mode))
        return "a block device";
    return "something else";
}

std::string notAnInputDevice(const std::string& path)
{
    const std::string kind = kindOfFile(path);
    return path + " is not an input device (it is " + (kind == "a device" ? "a device of another kind" : kind) + ")";
}

}  // namespace drivers
