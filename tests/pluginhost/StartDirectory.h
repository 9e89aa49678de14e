#pragma once
// A fresh start directory with an empty "Plugins" folder, the working directory while it lives, as the
// host expects at start-up.

#include "tests/support/TemporaryDirectory.h"

#include <filesystem>
#include <string>

class StartDirectory {
public:
    StartDirectory() { std::filesystem::create_directory(plugins()); }

    const std::filesystem::path& path() const { return folder.path(); }
    std::filesystem::path plugins() const { return folder / "Plugins"; }
    // Copies a built library into the "Plugins" folder under the file name the host will see.
    void install(const std::filesystem::path& library, const std::string& fileName) const
    {
        std::filesystem::copy_file(library, plugins() / fileName);
    }

private:
    TemporaryDirectory folder{TemporaryDirectory::Use::WorkingFolder};
};
