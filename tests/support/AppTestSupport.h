#pragma once
// Each test runs in a fresh desktop and its own temporary folder, made the working directory, with an
// empty "Plugins" folder and a "Settings" folder, as the launcher prepares them.

#include "platform/window/Window.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

class TemporaryRunDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::resetDesktop();
        runFolder.emplace(TemporaryDirectory::Use::WorkingFolder);
        runDirectory = runFolder->path();
        std::filesystem::create_directories(runDirectory / "Plugins");
        std::filesystem::create_directories(runDirectory / "Settings");
    }

    void TearDown() override
    {
        runFolder.reset();
        platform::resetDesktop();
    }

    // Every file below the folder, relative to the run directory, in name order.
    std::vector<std::string> filesBelow(const std::filesystem::path& folder) const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(runDirectory / folder))
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), runDirectory).generic_string());
        std::sort(files.begin(), files.end());
        return files;
    }

    std::optional<TemporaryDirectory> runFolder;
    std::filesystem::path runDirectory;
};

}  // namespace apptest
