// The plug-in SDK as an author outside the tree uses it: installed into a prefix of the test's own, a
// plug-in built with nothing but the compiler and pkg-config, put into the user's plug-in folder and
// listed by the launcher, which leaves the file where it is.

#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs a shell command line and returns its exit status; its output goes to `log`.
int run(const std::string& command, const fs::path& log)
{
    const int status = std::system((command + " > '" + log.string() + "' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PluginSdkTest, APluginBuiltWithPkgConfigAgainstAnInstalledSdkLoadsFromTheUsersFolder)
{
    TemporaryDirectory work;
    const fs::path prefix = work / "prefix";
    const fs::path log = work / "log.txt";
    ASSERT_EQ(run("'" CMAKE_COMMAND "' --install '" ORBIDESK_BINARY_DIR "' --component plugin-sdk --prefix '" +
                      prefix.string() + "'",
                  log),
              0)
        << readBytes(log);
    for (const char* installed :
         {"include/orbidesk/pluginhost/PluginContract.h", "include/orbidesk/platform/Types.h",
          "lib/orbidesk/libplugin_common.a", "lib/orbidesk/libplatform.so.1", "lib/pkgconfig/orbidesk-plugin.pc",
          "lib/cmake/orbidesk-plugin/orbidesk-pluginConfig.cmake"})
        EXPECT_TRUE(fs::exists(prefix / installed)) << installed;

    const fs::path userPlugins = work / "data" / "orbidesk" / "plugins";
    fs::create_directories(userPlugins);
    ASSERT_EQ(run("export PKG_CONFIG_PATH='" + (prefix / "lib" / "pkgconfig").string() +
                      "'; g++ -std=c++20 -shared -fPIC -o '" + (userPlugins / "OutOfTree.dll").string() + "' '" +
                      ORBIDESK_SOURCE_DIR "/tests/fixtures/sdk/OutOfTreePlugin.cpp" +
                      "' $(pkg-config --cflags --libs orbidesk-plugin)",
                  log),
              0)
        << readBytes(log);

    std::ofstream(work / "show.script") << "show\n";
    ASSERT_EQ(run("env HOME='" + work.path().string() + "' XDG_DATA_HOME='" + (work / "data").string() + "' '" +
                      ORBIDESK_BINARY_DIR + "/bin/orbidesk' --run-dir '" + (work / "run").string() + "' --script '" +
                      (work / "show.script").string() + "'",
                  log),
              0)
        << readBytes(log);
    const std::string output = readBytes(log);
    EXPECT_NE(output.find("\"Out of Tree\"\n"), std::string::npos) << "the last entry of the list:\n" << output;
    EXPECT_EQ(output.find("skipped"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(userPlugins / "OutOfTree.dll")) << "the user's plug-ins are never removed";
}

}  // namespace
