// The temporary folder helper: fresh and private each time, gone afterwards with all it holds, and as a
// working folder it gives the previous working directory back.

#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(TemporaryDirectory, IsAFreshPrivateFolderRemovedWithItsContents)
{
    fs::path first;
    {
        const TemporaryDirectory folder;
        const TemporaryDirectory other;
        first = folder.path();
        EXPECT_NE(folder.path(), other.path());
        EXPECT_TRUE(fs::is_empty(folder.path()));
        EXPECT_EQ(folder.path(), fs::canonical(folder.path()));
        struct stat status {};
        ASSERT_EQ(::stat(folder.path().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u) << "only its owner may look in";

        fs::create_directories(folder / "nested" / "deeper");
        writeBytes(folder / "nested" / "deeper" / "file.txt", "kept until the end");
        EXPECT_EQ(readBytes(folder / "nested" / "deeper" / "file.txt"), "kept until the end");
    }
    EXPECT_FALSE(fs::exists(first));
}

TEST(TemporaryDirectory, AsAWorkingFolderIsTheWorkingDirectoryWhileItLives)
{
    const fs::path before = fs::current_path();
    fs::path inside;
    {
        const TemporaryDirectory folder(TemporaryDirectory::Use::WorkingFolder);
        inside = folder.path();
        EXPECT_EQ(fs::current_path(), folder.path());
        // Moving elsewhere meanwhile, as a file dialog does, changes nothing at the end.
        fs::create_directory("elsewhere");
        fs::current_path("elsewhere");
    }
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_FALSE(fs::exists(inside));
}

}  // namespace
