/*
 * Makes or finds the program's folder, then checks it step by step: a real directory, owned by the
 * effective user, closed to everyone else. A new folder and an existing one pass through the same
 * checks, and the path is handed out only after the last of them.
 */
#include "launch/InstanceFolder.h"

#include "launch/UserFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;

platform::Expected<fs::path> openInstanceFolder(const fs::path& runtimeFolder)
{
    const fs::path folder = runtimeFolder / "orbidesk";
    // An existing entry of any type gives EEXIST, which is no failure yet: the checks below
    // decide.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return platform::failure("cannot make " + folder.string() + ": " + std::strerror(errno));
    // lstat: a symbolic link planted there must not lead us elsewhere.
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0)
        return platform::failure("cannot look at " + folder.string() + ": " + std::strerror(errno));
    if (!S_ISDIR(status.st_mode))
        return platform::failure(folder.string() + " is not a folder; remove it and start again");
    if (status.st_uid != geteuid())
        return platform::failure(folder.string() + " belongs to another user; refusing to use it");
    // 077 covers the group's and others' bits: mode 750 leaves 050 and is refused, with "750" in
    // the message.
    if ((status.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(status.st_mode & 0777));
        return platform::failure(folder.string() + " is open to other users (mode " + mode + "); it must be 700");
    }
    return folder;
}

platform::Expected<fs::path> openInstanceFolder()
{
    const auto runtimeFolder = userfolders::runtimeDirectory();
    if (!runtimeFolder)
        return platform::failure(
            "XDG_RUNTIME_DIR is not set: the session gives no private folder to find a running Orbidesk in");
    return openInstanceFolder(*runtimeFolder);
}
