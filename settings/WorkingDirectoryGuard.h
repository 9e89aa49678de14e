#pragma once
// Remembers the working directory and puts it back when the guard goes out of scope, however the scope
// is left. The program's relative paths ("Settings", "Plugins", "factory.pdk") all mean the start
// directory, and file dialogs move the working directory to the chosen file's folder.

#include <filesystem>

class WorkingDirectoryGuard {
public:
    WorkingDirectoryGuard();
    ~WorkingDirectoryGuard();
    WorkingDirectoryGuard(const WorkingDirectoryGuard&) = delete;
    WorkingDirectoryGuard& operator=(const WorkingDirectoryGuard&) = delete;

private:
    std::filesystem::path remembered_;
};
