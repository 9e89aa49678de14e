#pragma once
// A run folder as the launcher prepares one, under a fresh name in the temporary directory: "Plugins"
// with every shipped plug-in library of the build (the Outlook 2000 build of the outlook plug-in) and an
// empty "Settings". It is the working directory while the object lives; the previous one is restored and
// the folder removed when it goes.

#include "platform/files/WorkingDirectoryGuard.h"

#include <filesystem>
#include <optional>

namespace bench {

class RunFolder {
public:
    // Throws std::runtime_error when the folder cannot be made, filled or entered.
    explicit RunFolder(const char* purpose);
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    ~RunFolder();

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
    std::optional<WorkingDirectoryGuard> restoreWorkingDirectory;
};

}
