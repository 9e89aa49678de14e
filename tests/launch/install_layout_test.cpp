// Where the launcher finds its shipped files and the user's folders: from its own location and the
// environment, never from a path fixed at build time.

#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include "launch/Autostart.h"
#include "launch/InstallLayout.h"
#include "launch/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

// Both calls get the same executable path, which nothing here creates, so the plug-in folder on
// disk is the one thing that can change the answer between them.
TEST(InstallLayout, TheBuildTreeAndAnInstallPrefixAreToldApartByTheInstalledPluginFolder)
{
    TemporaryDirectory prefix;
    const fs::path user = "/home/someone/.local/share/orbidesk";
    const InstallLayout build = InstallLayout::around(prefix.path() / "bin" / "orbidesk", user);
    EXPECT_EQ(build.kind, InstallLayout::Kind::BuildTree);
    EXPECT_EQ(build.pluginFolder, prefix.path() / "plugins");
    EXPECT_EQ(build.defaultRunDirectory, prefix.path() / "run");

    // Has to come after the first around() call: without this folder bin/orbidesk counts as a
    // build tree, with it as an installation. The run directory then moves from beside the program
    // to the user's folder.
    fs::create_directories(prefix.path() / "lib" / "orbidesk" / "plugins");
    const InstallLayout installed = InstallLayout::around(prefix.path() / "bin" / "orbidesk", user);
    EXPECT_EQ(installed.kind, InstallLayout::Kind::Installed);
    EXPECT_EQ(installed.pluginFolder, prefix.path() / "lib" / "orbidesk" / "plugins");
    EXPECT_EQ(installed.defaultRunDirectory, user);

    // These two folders don't depend on the kind: both are found under share/orbidesk next to bin.
    for (const InstallLayout& layout : {build, installed}) {
        EXPECT_EQ(layout.webFolder, prefix.path() / "share" / "orbidesk" / "web");
        EXPECT_EQ(layout.profileFolder, prefix.path() / "share" / "orbidesk" / "profiles");
    }
}

// Sets or removes a variable for one case and puts the old value back.
class VariableForACase {
public:
    VariableForACase(const char* name, const char* value) : name(name)
    {
        // Copied into a string at once, because the pointer getenv returns may no longer hold the
        // old value after setenv or unsetenv.
        if (const char* old = std::getenv(name))
            previous = old;
        // Null and "" are different cases: null removes the variable, "" leaves it set but empty.
        // The table below uses both.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~VariableForACase() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    // Kept as a bare pointer and read again in the destructor, so the name must outlive the
    // object; the string literals passed below do.
    const char* name;
    // Empty when the variable was not set before, which makes the destructor remove it instead of
    // setting it to "".
    std::optional<std::string> previous;
};

TEST(UserFolders, FollowTheBaseDirectoryVariablesAndFallBackToTheHomeFolder)
{
    struct Case {
        const char* dataHome;  // XDG_DATA_HOME; null: unset
        const char* configHome;
        const char* runtime;
        fs::path expectedData;
        fs::path expectedConfig;
        std::optional<fs::path> expectedRuntime;
    };
    const Case cases[] = {
        {"/data", "/config", "/run/user/7", "/data", "/config", fs::path("/run/user/7")},
        {nullptr, nullptr, nullptr, "/home/someone/.local/share", "/home/someone/.config", std::nullopt},
        // Relative or empty values are ignored, as the base directory rules say.
        {"relative/data", "", "relative", "/home/someone/.local/share", "/home/someone/.config", std::nullopt},
    };
    // Stands outside the loop because every row that falls back expects a path below this home
    // folder.
    const VariableForACase home("HOME", "/home/someone");
    for (const Case& each : cases) {
        // These three are destroyed at the end of each pass, so no row sees the values of the one
        // before.
        const VariableForACase data("XDG_DATA_HOME", each.dataHome);
        const VariableForACase config("XDG_CONFIG_HOME", each.configHome);
        const VariableForACase runtime("XDG_RUNTIME_DIR", each.runtime);
        EXPECT_EQ(userfolders::dataHome(), each.expectedData);
        EXPECT_EQ(userfolders::installedRunDirectory(), each.expectedData / "orbidesk");
        EXPECT_EQ(userfolders::configHome(), each.expectedConfig);
        // The runtime directory has no fallback: where the other two turn to the home folder, this
        // one gives nullopt.
        EXPECT_EQ(userfolders::runtimeDirectory(), each.expectedRuntime);
    }
}

// Special characters are escaped twice, once for the quoted argument and once for the entry's
// string value: a quote becomes \" and then \\", and one backslash becomes four. A percent sign is
// doubled, as a single one would start a field code. A plain path stays unquoted.
TEST(Autostart, ExecArgumentsKeepEveryPathOneArgument)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/bin/orbidesk", "/usr/bin/orbidesk"},        {"/opt/my apps/orbidesk", R"("/opt/my apps/orbidesk")"},
        {R"(/opt/"q"/o)", R"("/opt/\\"q\\"/o")"},          {"/opt/$HOME/`x`/o", R"("/opt/\\$HOME/\\`x\\`/o")"},
        {R"(/opt/back\slash)", R"("/opt/back\\\\slash")"}, {"/opt/100%/o", R"("/opt/100%%/o")"},
    };
    for (const auto& [path, argument] : cases)
        EXPECT_EQ(execArgument(path), argument) << path;
}

TEST(Autostart, OnWritesTheEntryRunningTheLauncherHiddenAndOffRemovesIt)
{
    TemporaryDirectory config;
    const fs::path entry = config.path() / "autostart" / "orbidesk.desktop";
    const auto written = setAutostart(true, config.path(), "/opt/orbidesk/bin/orbidesk");
    ASSERT_TRUE(written) << written.error();
    const std::string text = readBytes(entry);
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nExec=/opt/orbidesk/bin/orbidesk --hidden\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos) << text;
    // Only the entry is left in the folder: nothing half-written beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(entry.parent_path()), fs::directory_iterator()), 1);

    // The second pass finds no entry to remove and must still succeed, so switching off can be
    // repeated.
    for (int time = 0; time < 2; ++time) {
        const auto removed = setAutostart(false, config.path(), "/opt/orbidesk/bin/orbidesk");
        ASSERT_TRUE(removed) << removed.error();
        EXPECT_FALSE(fs::exists(entry));
    }

    // A regular file takes the place of the config folder, so no autostart folder can be made
    // below it.
    writeBytes(config.path() / "blocked", "a file where the config folder should be");
    const auto blocked = setAutostart(true, config.path() / "blocked", "/usr/bin/orbidesk");
    ASSERT_FALSE(blocked);
    EXPECT_NE(blocked.error().find("cannot make"), std::string::npos) << blocked.error();
}

}  // namespace
