/*
 * Makes or checks the private folder that holds the lock and the socket. The overload without a
 * folder takes the session's runtime folder and hands over to the other, which creates first and
 * then examines whatever is there, new or old, by the same tests.
 */
#include "launch/InstanceFolder.h"

#include "launch/UserFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;

std::optional<fs::path> openInstanceFolder(const fs::path& runtimeFolder, std::string& error)
{
    const fs::path folder = runtimeFolder / "orbidesk";
    // An existing name is no failure here: the checks below decide whether it can be used.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot make " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // lstat: a symbolic link planted there must not lead us elsewhere.
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0) {
        error = "cannot look at " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Because lstat() does not follow links, a symbolic link fails this test even when it points
    // to a folder.
    if (!S_ISDIR(status.st_mode)) {
        error = folder.string() + " is not a folder; remove it and start again";
        return std::nullopt;
    }
    if (status.st_uid != geteuid()) {
        error = folder.string() + " belongs to another user; refusing to use it";
        return std::nullopt;
    }
    // Any right for group or others refuses the folder: mode 750 leaves 050 here, mode 700 leaves
    // 0.
    if ((status.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(status.st_mode & 0777));
        error = folder.string() + " is open to other users (mode " + mode + "); it must be 700";
        return std::nullopt;
    }
    return folder;
}

std::optional<fs::path> openInstanceFolder(std::string& error)
{
    const auto runtimeFolder = userfolders::runtimeDirectory();
    if (!runtimeFolder) {
        error = "XDG_RUNTIME_DIR is not set: the session gives no private folder to find a running Orbidesk in";
        return std::nullopt;
    }
    return openInstanceFolder(*runtimeFolder, error);
}
