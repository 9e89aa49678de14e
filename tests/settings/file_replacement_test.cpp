/*
 * Exercises replaceFileContents through what is on disk afterwards: bytes, names in the folder,
 * mode, owner and inode number. The tests that depend on permissions make the call through
 * replaceAs as an unprivileged user, because root would pass the checks they rely on, and they
 * hand the prepared files to that user first. Comparing names as well as contents shows whether a
 * temporary file stayed behind. The tests expect a fresh file in the target's place where
 * possible, a rewrite in place otherwise, and failure with nothing changed as the last resort.
 */
#include "settings/FileReplacement.h"

#include "tests/settings/FileSizeLimit.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives bare names without the folder. Being a set, the result does not depend on the order in
// which the directory is walked.
std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

struct stat statusOf(const fs::path& path)
{
    // lstat describes a symbolic link itself rather than what it points to. The structure starts
    // zeroed, so its fields have defined values even if the call fails.
    struct stat information {};
    ::lstat(path.c_str(), &information);
    return information;
}

// A pid that no process has: a child's, once it has ended and been waited for.
pid_t endedProcess()
{
    // _exit ends the child without running exit handlers or flushing buffers copied from the test
    // program. Until waitpid collects it, the pid would still belong to a zombie.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// The replacement as the unprivileged user sees it: true when it reported success.
bool replaceAs(const testsupport::UnprivilegedUser& user, const fs::path& path, std::string_view contents)
{
    return user.run([&] { return replaceFileContents(path, contents) ? 1 : 0; }) == 1;
}

std::size_t entriesIn(const std::filesystem::path& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(FileReplacement, CreatesAndReplacesWithExactBytes)
{
    TemporaryDirectory folder;
    const auto file = folder / "a.pdk";
    ASSERT_TRUE(replaceFileContents(file, "first\r\n"));
    EXPECT_EQ(readBytes(file), "first\r\n");
    // The length is given because of the NUL: x, NUL, y, CR and LF make 5 bytes. Without it the
    // string would end after "x".
    ASSERT_TRUE(replaceFileContents(file, std::string("x\0y\r\n", 5)));
    EXPECT_EQ(readBytes(file), std::string("x\0y\r\n", 5));
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "no temporary file is left behind";
}

TEST(FileReplacement, FailedWriteLeavesTheOldFileAsItWas)
{
    TemporaryDirectory folder;
    const auto file = folder / "appsettings.pdk";
    const std::string old = "Planodeck app settings\r\nold contents\r\n";
    writeBytes(file, old);
    {
        // The limit object lives inside these braces, so the old file is examined after it is
        // gone. The 4096 bytes are far above the limit of 16, which makes the write break off.
        FileSizeLimit limit(16);
        EXPECT_FALSE(replaceFileContents(file, std::string(4096, 'n')));
    }
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "the partial temporary file is removed";
}

TEST(FileReplacement, FailsWithoutTouchingAnythingWhenTheTargetCannotBeReplaced)
{
    TemporaryDirectory folder;
    std::filesystem::create_directory(folder / "taken");
    // A directory stands where the file should go; the file inside it shows that the directory was
    // neither emptied nor removed.
    writeBytes(folder / "taken" / "inside", "keep");
    EXPECT_FALSE(replaceFileContents(folder / "taken", "new"));
    EXPECT_EQ(readBytes(folder / "taken" / "inside"), "keep");
    // The parent folder must not be created on the way: the one entry counted below is "taken".
    EXPECT_FALSE(replaceFileContents(folder / "missing-folder" / "a.pdk", "new"));
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

}  // namespace

namespace {

TEST(FileReplacement, WhatCannotBeOpenedForWritingIsLeftAlone)
{
    ORBIDESK_REQUIRE_UNPRIVILEGED_USER(user);
    TemporaryDirectory folder;
    writeBytes(folder / "read-only.pdk", "old");
    ::mkfifo((folder / "pipe.pdk").c_str(), 0666);
    // The user owns the folder and could put a new name in it, so the refusal has to come from the
    // state of the target itself.
    user.giveTo(folder.path());
    fs::permissions(folder / "read-only.pdk", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Nobody reads from the pipe, so a blocking open for writing would wait for ever; the call has
    // to come back with a failure instead.
    for (const char* name : {"read-only.pdk", "pipe.pdk"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(replaceAs(user, folder / name, "new"));
    }
    EXPECT_EQ(readBytes(folder / "read-only.pdk"), "old");
    EXPECT_TRUE(S_ISFIFO(statusOf(folder / "pipe.pdk").st_mode)) << "the pipe is not replaced by a file";
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"pipe.pdk", "read-only.pdk"}));
}

TEST(FileReplacement, TheReplacedFileKeepsItsModeAndOwner)
{
    ORBIDESK_REQUIRE_UNPRIVILEGED_USER(user);
    TemporaryDirectory folder;
    writeBytes(folder / "own.pdk", "old");
    user.giveTo(folder.path());
    ::chmod((folder / "own.pdk").c_str(), 0640);
    ASSERT_TRUE(replaceAs(user, folder / "own.pdk", "new"));
    EXPECT_EQ(readBytes(folder / "own.pdk"), "new");
    // The mask 07777 drops the file type bits. A file newly made with 0666 under a umask of 022
    // would show 0644, so 0640 has to come from the old file.
    EXPECT_EQ(statusOf(folder / "own.pdk").st_mode & 07777, 0640u);
    EXPECT_EQ(statusOf(folder / "own.pdk").st_uid, user.uid);

    // Someone else's file that lets everybody write: replacing it by a file of our own would take it
    // from its owner, so it is rewritten where it is.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another user";
    // Written after giveTo, so this file stays root's although the folder is the user's.
    writeBytes(folder / "shared.pdk", "old");
    ::chmod((folder / "shared.pdk").c_str(), 0666);
    ASSERT_TRUE(replaceAs(user, folder / "shared.pdk", "new"));
    EXPECT_EQ(readBytes(folder / "shared.pdk"), "new");
    EXPECT_EQ(statusOf(folder / "shared.pdk").st_uid, 0u);
    EXPECT_EQ(statusOf(folder / "shared.pdk").st_mode & 07777, 0666u);
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"own.pdk", "shared.pdk"}));
}

// Where a fresh file cannot take the old one's place, the file is written where it is, as opening it
// for writing would; where it cannot be opened for writing either, nothing changes.
TEST(FileReplacement, WhereNoFreshFileCanTakeItsPlaceTheFileIsRewrittenInPlace)
{
    ORBIDESK_REQUIRE_UNPRIVILEGED_USER(user);
    // fileMode decides whether the user may open the file for writing, folderTakesNewFiles whether
    // a fresh file can be made beside it. `written` is both the expected result and the choice
    // between new and old contents.
    struct Case {
        const char* name;
        mode_t fileMode;
        bool folderTakesNewFiles;
        std::vector<std::string> otherNames;  // hard links to the file, in the same folder
        bool written;
    };
    // A second name rules out a fresh file: moving one over "appsettings.pdk" would leave
    // "backup.pdk" with the old contents. That case therefore expects a rewrite although its
    // folder takes new files.
    const Case cases[] = {
        {"a writable file in a folder that takes no new file", 0666, false, {}, true},
        {"a file with a second name", 0600, true, {"backup.pdk"}, true},
        {"a file with two more names in a folder that takes no new file",
         0600,
         false,
         {"backup.pdk", "copy.pdk"},
         true},
        {"a read-only file in a folder that takes no new file", 0444, false, {}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TemporaryDirectory folder;
        const fs::path file = folder / "appsettings.pdk";
        writeBytes(file, "old");
        for (const std::string& name : test.otherNames)
            fs::create_hard_link(file, folder / name);
        // The file is the user's (its mode says whether they may write it). A folder that takes no new
        // file stays root's when the test runs as root, as one an administrator made for the user.
        if (test.folderTakesNewFiles)
            user.giveTo(folder.path());
        else
            user.giveTo(file);
        ::chmod(file.c_str(), test.fileMode);
        ::chmod(folder.path().c_str(), test.folderTakesNewFiles ? 0700 : 0555);
        // A fresh file moved into place would have another inode number, so an unchanged number
        // proves a rewrite in place.
        const ino_t fileNumber = statusOf(file).st_ino;
        const std::set<std::string> namesBefore = namesIn(folder.path());

        EXPECT_EQ(replaceAs(user, file, "new"), test.written);
        ::chmod(folder.path().c_str(), 0700);
        // The loop covers the hard links too, so a successful write has to be visible under the
        // other names as well.
        for (const std::string& name : namesIn(folder.path())) {
            EXPECT_EQ(readBytes(folder / name), test.written ? "new" : "old") << name;
            EXPECT_EQ(statusOf(folder / name).st_ino, fileNumber) << name << " is still the same file";
        }
        EXPECT_EQ(statusOf(file).st_mode & 07777, test.fileMode);
        EXPECT_EQ(statusOf(file).st_uid, user.uid);
        EXPECT_EQ(namesIn(folder.path()), namesBefore);
    }
}

TEST(FileReplacement, ASymbolicLinkIsWrittenThrough)
{
    ORBIDESK_REQUIRE_UNPRIVILEGED_USER(user);
    TemporaryDirectory folder;
    fs::create_directory(folder / "real");
    writeBytes(folder / "real" / "settings.pdk", "old");
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory.
    fs::create_symlink("real/settings.pdk", folder / "link.pdk");
    fs::create_symlink("link.pdk", folder / "link-to-link.pdk");
    // The target does not exist yet; the save has to create it in "real" and leave the link alone.
    fs::create_symlink("real/not-yet.pdk", folder / "dangling.pdk");
    // These two links name each other, so following them never reaches a file and the call has to
    // give up.
    fs::create_symlink("loop-b.pdk", folder / "loop-a.pdk");
    fs::create_symlink("loop-a.pdk", folder / "loop-b.pdk");
    user.giveTo(folder.path());

    ASSERT_TRUE(replaceAs(user, folder / "link-to-link.pdk", "through two links"));
    EXPECT_EQ(readBytes(folder / "real" / "settings.pdk"), "through two links");
    ASSERT_TRUE(replaceAs(user, folder / "dangling.pdk", "made where the link points"));
    EXPECT_EQ(readBytes(folder / "real" / "not-yet.pdk"), "made where the link points");
    EXPECT_FALSE(replaceAs(user, folder / "loop-a.pdk", "nowhere"));
    for (const char* link : {"link.pdk", "link-to-link.pdk", "dangling.pdk", "loop-a.pdk"})
        EXPECT_TRUE(fs::is_symlink(folder / link)) << link << " is still a link";
    EXPECT_EQ(namesIn(folder / "real"), (std::set<std::string>{"not-yet.pdk", "settings.pdk"}));
}

TEST(FileReplacement, AnyNameTheFolderCanHoldCanBeReplaced)
{
    ORBIDESK_REQUIRE_UNPRIVILEGED_USER(user);
    TemporaryDirectory folder;
    // 251 letters plus the 4 of ".pdk" make 255, the usual longest file name on Linux. The other
    // name has 246 + 4 = 250. Neither has room for a long suffix, so a temporary name cannot
    // simply be the target's name with more added.
    const std::string longest(255 - 4, 'n');
    user.giveTo(folder.path());
    for (const std::string& name : {std::string(246, 'x') + ".pdk", longest + ".pdk"}) {
        // The first call creates the file and the second replaces it, so both paths meet the long
        // name.
        ASSERT_TRUE(replaceAs(user, folder / name, "first")) << name.size();
        ASSERT_TRUE(replaceAs(user, folder / name, "second")) << name.size();
        EXPECT_EQ(readBytes(folder / name), "second");
    }
    EXPECT_EQ(namesIn(folder.path()).size(), 2u) << "no fresh file is left behind";
}

TEST(FileReplacement, FreshFilesLeftByEndedProcessesAreRemoved)
{
    ORBIDESK_REQUIRE_UNPRIVILEGED_USER(user);
    TemporaryDirectory folder;
    // The form that is cleaned up: the prefix, the pid of an ended process and a six-digit number.
    // The kept names each miss one part: a running pid, text before the prefix, two digits instead
    // of six, or the form as a whole.
    const std::string crashed = ".orbidesk-" + std::to_string(endedProcess()) + "-000017";
    // pid 1 is always running: a save of it may be under way.
    const std::set<std::string> kept{".orbidesk-1-000003", "notes.orbidesk-1-000000",
                                     ".orbidesk-" + std::to_string(endedProcess()) + "-17", "a.pdk"};
    for (const std::string& name : kept)
        writeBytes(folder / name, "keep");
    writeBytes(folder / crashed, "half a settings file");
    user.giveTo(folder.path());

    // The cleanup is a side effect of an ordinary save in the same folder; "a.pdk" is the target
    // and also one of the names that must remain.
    ASSERT_TRUE(replaceAs(user, folder / "a.pdk", "new"));
    EXPECT_EQ(namesIn(folder.path()), kept);
}

}  // namespace
