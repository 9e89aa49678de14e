#include "settings/FileReplacement.h"

#include "tests/settings/FileSizeLimit.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

std::size_t entriesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(FileReplacement, CreatesAndReplacesWithExactBytes) {
    TemporaryDirectory folder;
    const auto file = folder / "a.pdk";
    ASSERT_TRUE(replaceFileContents(file, "first\r\n"));
    EXPECT_EQ(readBytes(file), "first\r\n");
    ASSERT_TRUE(replaceFileContents(file, std::string("x\0y\r\n", 5)));
    EXPECT_EQ(readBytes(file), std::string("x\0y\r\n", 5));
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "no temporary file is left behind";
}

TEST(FileReplacement, FailedWriteLeavesTheOldFileAsItWas) {
    TemporaryDirectory folder;
    const auto file = folder / "appsettings.pdk";
    const std::string old = "Planodeck app settings\r\nold contents\r\n";
    writeBytes(file, old);
    {
        FileSizeLimit limit(16);
        EXPECT_FALSE(replaceFileContents(file, std::string(4096, 'n')));
    }
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "the partial temporary file is removed";
}

TEST(FileReplacement, FailsWithoutTouchingAnythingWhenTheTargetCannotBeReplaced) {
    TemporaryDirectory folder;
    std::filesystem::create_directory(folder / "taken");
    writeBytes(folder / "taken" / "inside", "keep");
    EXPECT_FALSE(replaceFileContents(folder / "taken", "new"));
    EXPECT_EQ(readBytes(folder / "taken" / "inside"), "keep");
    EXPECT_FALSE(replaceFileContents(folder / "missing-folder" / "a.pdk", "new"));
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

}  // namespace
