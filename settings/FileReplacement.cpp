#include "settings/FileReplacement.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// O_EXCL and O_NOFOLLOW make sure we only ever write into a file we just created ourselves.
int createFreshFile(const std::filesystem::path& target, std::filesystem::path& created) {
    const std::string base = target.string() + ".tmp" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = base + std::to_string(attempt);
        int descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            created = candidate;
            return descriptor;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

bool writeAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool replaceFileContents(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::path freshFile;
    int descriptor = createFreshFile(path, freshFile);
    if (descriptor < 0)
        return false;
    bool written = writeAll(descriptor, contents) && ::fsync(descriptor) == 0;
    bool closed = ::close(descriptor) == 0;
    if (written && closed && ::rename(freshFile.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(freshFile.c_str());
    return false;
}
