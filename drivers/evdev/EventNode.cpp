/*
 * Opens a device node and checks its file type, and words the message for a path that turns out to
 * be something else.
 */
#include "drivers/evdev/EventNode.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace drivers {

platform::UniqueFd openEventNode(const std::string& path, int& error)
{
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here before the type
    // check could reject it.
    platform::UniqueFd descriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!descriptor) {
        error = errno;
        return {};
    }
    struct stat information {};
    // The check asks the open descriptor, not the path, so it describes the very file that was
    // opened. On success `error` is left untouched.
    if (::fstat(descriptor.get(), &information) != 0 || !S_ISCHR(information.st_mode)) {
        error = ENOTTY;
        return {};
    }
    return descriptor;
}

std::string kindOfFile(const std::string& path)
{
    struct stat information {};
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
