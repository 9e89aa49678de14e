#pragma once
// Runs a piece of a test as a user who is not root, so that permission bits count as they do for every
// user of the program: root may open a read-only file for writing and enter any folder, and the tests
// run as root in CI.
//
// As root, the work runs in a child process that drops to the user "nobody" (groups, then group, then
// user, for good); as anyone else it runs in a child process as that user. The child reports through its
// exit status only; the test looks at the files afterwards. Folders the work needs are handed to that
// user with giveTo().

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class UnprivilegedUser {
public:
    // The user to run as; none when the test runs as root and there is no "nobody" to become.
    static std::optional<UnprivilegedUser> find()
    {
        if (::geteuid() != 0)
            return UnprivilegedUser(::geteuid(), ::getegid());
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr || nobody->pw_uid == 0)
            return std::nullopt;
        return UnprivilegedUser(nobody->pw_uid, nobody->pw_gid);
    }

    // Makes the user the owner of `path` (and everything below it), so that the user may work in it as
    // in a folder of their own.
    void giveTo(const std::filesystem::path& path) const
    {
        if (::geteuid() != 0)
            return;
        ASSERT_EQ(::lchown(path.c_str(), uid, gid), 0) << path;
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(path)))
            return;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            ASSERT_EQ(::lchown(entry.path().c_str(), uid, gid), 0) << entry.path();
    }

    // Runs `work` as the user in a child process and returns its result (0 to 255), or -1 when the child
    // could not become the user or did not end normally.
    int run(const std::function<int()>& work) const
    {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0))
                ::_exit(255);
            ::_exit(work() & 0xff);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
    }

    uid_t uid;
    gid_t gid;

private:
    UnprivilegedUser(uid_t uid, gid_t gid) : uid(uid), gid(gid) {}
};

}  // namespace testsupport

// Skips the test, saying why, when no unprivileged user can be had; else names it `user`.
#define ORBIDESK_REQUIRE_UNPRIVILEGED_USER(user)                                                                       \
    const std::optional<testsupport::UnprivilegedUser> user##Found = testsupport::UnprivilegedUser::find();            \
    if (!user##Found)                                                                                                  \
        GTEST_SKIP() << "running as root and there is no user \"nobody\" to drop to";                                  \
    const testsupport::UnprivilegedUser& user = *user##Found
