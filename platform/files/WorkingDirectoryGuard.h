#pragma once
// Remembers the working directory and puts it back when the guard goes out of scope, however the scope
// is left. The program's relative paths ("Settings", "Plugins", "factory.pdk") all mean the start
// directory, and file dialogs and the plug-in scan move the working directory away from it.
//
// Failures are silent: a working directory that cannot be read is not restored, and one that has
// vanished meanwhile stays left.

#include <filesystem>

class WorkingDirectoryGuard {
public:
    WorkingDirectoryGuard();
    ~WorkingDirectoryGuard();
    WorkingDirectoryGuard(const WorkingDirectoryGuard&) = delete;
    WorkingDirectoryGuard& operator=(const WorkingDirectoryGuard&) = delete;

private:
    std::filesystem::path remembered;
};
