#pragma once
// A fresh folder for one test, removed with everything in it when the test ends. mkdtemp gives it a name
// nobody can predict or share, so parallel runs and other users of the temporary directory never meet
// it. As a working folder it is also the working directory while it lives, as if the program had been
// started there; the previous working directory comes back first, then the folder goes.

#include "platform/files/WorkingDirectoryGuard.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

class TemporaryDirectory {
public:
    enum class Use { Folder, WorkingFolder };

    // Throws std::filesystem::filesystem_error when the folder cannot be made or entered, so that the
    // test fails there instead of writing somewhere else.
    explicit TemporaryDirectory(Use use = Use::Folder)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbidesk-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                                    std::error_code(errno, std::generic_category()));
        // The canonical name is the one the working directory reports.
        folder = std::filesystem::canonical(pattern);
        if (use != Use::WorkingFolder)
            return;
        restoreWorkingDirectory.emplace();
        std::error_code failure;
        std::filesystem::current_path(folder, failure);
        if (!failure)
            return;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        throw std::filesystem::filesystem_error("cannot enter the temporary folder", folder, failure);
    }
    ~TemporaryDirectory()
    {
        restoreWorkingDirectory.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return folder; }
    std::filesystem::path operator/(std::string_view name) const { return folder / name; }

private:
    std::filesystem::path folder;
    std::optional<WorkingDirectoryGuard> restoreWorkingDirectory;
};
