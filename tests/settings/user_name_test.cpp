/*
 * Checks how a login name becomes a settings folder name, and that the login name does not follow
 * the environment. A missing, empty or path-like name falls back to "Default".
 */
#include "settings/UserName.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(UserFolderName, KeepsPlainNamesAndReplacesNamesThatWouldSteerThePath)
{
    struct Case {
        std::optional<std::string_view> name;
        std::string folder;
    };
    // Dots alone don't disqualify a name: "..." and ".hidden" stay, while exactly "." or ".." and
    // names with a slash do not.
    const Case cases[] = {
        {"alice", "alice"},        {"Jo Smith", "Jo Smith"}, {".hidden", ".hidden"}, {"...", "..."},
        {std::nullopt, "Default"}, {"", "Default"},          {".", "Default"},       {"..", "Default"},
        {"../../etc", "Default"},  {"a/b", "Default"},       {"/", "Default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(userFolderName(c.name), c.folder) << (c.name ? std::string(*c.name) : "(none)");
}

TEST(UserFolderName, CutsNamesTo254Characters)
{
    const std::string longName(300, 'u');
    EXPECT_EQ(userFolderName(longName), std::string(254, 'u'));
}

TEST(LoginName, ComesFromThePasswordDatabaseNotTheEnvironment)
{
    // Must be read before the setenv calls, or there would be no unaffected name to compare with.
    const std::optional<std::string> before = loginName();
    ASSERT_TRUE(before.has_value()) << "the test account has a password database entry";
    ::setenv("USER", "somebody-else", 1);
    ::setenv("LOGNAME", "somebody-else", 1);
    ::setenv("USERNAME", "somebody-else", 1);
    EXPECT_EQ(loginName(), before);
    EXPECT_EQ(currentUserFolderName(), userFolderName(*before));
}

}  // namespace
