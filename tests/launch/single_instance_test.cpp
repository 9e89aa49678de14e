// One Orbidesk per user and session, run as a user runs it: the launcher started hidden in a runtime
// folder of the test's, then second starts, --open, --quit, and a program killed with its socket left
// behind.

#include "tests/launch/TestBrowser.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include "launch/InstanceFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using childprocess::ChildProcess;

// The tests start the real launcher as child processes that share one runtime folder, where the
// running program keeps its socket. A first program is started hidden and awaited; later launches
// run to their end and reach it through that socket, to get an address or make it quit. The
// fixture holds the environment for all launches, and a test changes it between them to redirect
// the browser or remove the runtime folder. The last test leaves the processes out and calls
// openInstanceFolder directly on folders prepared in different ways.
const std::string launcher = std::string(ORBIDESK_BINARY_DIR) + "/bin/orbidesk";

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtimeFolder = folder.path() / "runtime";
        fs::create_directory(runtimeFolder);
        // The mode of a new folder depends on the umask, so it is set outright to 700.
        fs::permissions(runtimeFolder, fs::perms::owner_all, fs::perm_options::replace);
        // An entry without a value removes the variable from the child's environment, so the
        // developer's own desktop session does not reach the program.
        environment = {{"XDG_RUNTIME_DIR", runtimeFolder.string()},
                       {"HOME", (folder.path() / "home").string()},
                       {"DISPLAY", std::nullopt},
                       {"WAYLAND_DISPLAY", std::nullopt},
                       // No session bus: no tray icon, and nothing else changes.
                       {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}};
    }

    // The program of the session, hidden, on the stand-in desktop; waits until it answers.
    std::unique_ptr<ChildProcess> startFirst(const std::string& name = "first")
    {
        // The output files carry the given name, so two programs started in one test do not write
        // into the same files.
        auto first = std::make_unique<ChildProcess>(
            std::vector<std::string>{launcher, "--hidden", "--run-dir", (folder.path() / "run").string()}, environment,
            folder.path() / (name + ".out"), folder.path() / (name + ".err"));
        // Both signs are needed. After a killed program the socket file is there from the start,
        // so then the printed line is what shows that the new program is up.
        const bool serving = first->waitUntil([&] {
            return first->output().find("Orbidesk front end: ") != std::string::npos &&
                   fs::exists(runtimeFolder / "orbidesk" / "socket");
        });
        EXPECT_TRUE(serving) << first->output() << first->errors();
        return first;
    }

    // Runs the launcher to its end with the environment as it stands at the call, so changes made
    // by a test apply from its next launch.
    childprocess::Finished launch(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> command = {launcher};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return childprocess::run(command, environment, folder.path());
    }

    static std::optional<std::string> trade(const std::string& address) { return TestBrowser::trade(address); }

    // Text without a line break is returned whole, since find then gives npos.
    static std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

    TemporaryDirectory folder;
    fs::path runtimeFolder;
    childprocess::Environment environment;
};

TEST_F(SingleInstance, LaterStartsGetFreshOneTimeAddressesAndQuitEndsItWithTheSettingsSaved)
{
    auto first = startFirst();

    const auto asked = launch({"--open", "--print-address"});
    ASSERT_EQ(asked.exitCode, 0) << asked.errors;
    const std::string address = firstLine(asked.output);
    EXPECT_TRUE(trade(address)) << address;
    // The first trade used the address up, so the same one must now be refused.
    EXPECT_FALSE(trade(address)) << "a one-time address was good twice";

    // A plain second start opens the running one's page through xdg-open (here the test's own).
    const TestBrowser browser(folder.path());
    // Set only now, so that a launch that opens a page finds the test's xdg-open. The launcher
    // itself is started by its full path and does not depend on PATH.
    environment["PATH"] = browser.path();
    const auto second = launch({});
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    const std::string openedAddress = browser.opened();
    EXPECT_NE(openedAddress, address);
    EXPECT_TRUE(trade(openedAddress)) << openedAddress;

    const auto hiddenAgain = launch({"--hidden"});
    EXPECT_EQ(hiddenAgain.exitCode, 0) << hiddenAgain.errors;
    EXPECT_NE(hiddenAgain.output.find("Orbidesk runs already."), std::string::npos);

    const auto quit = launch({"--quit"});
    EXPECT_EQ(quit.exitCode, 0) << quit.errors;
    // --quit returns once the program has saved; the program then ends by itself.
    const auto ended = first->finish();
    EXPECT_EQ(ended.exitCode, 0) << ended.errors;
    EXPECT_NE(ended.output.find("settings saved to " + (folder.path() / "run" / "Settings").string()),
              std::string::npos)
        << ended.output;
    // An orderly end removes the socket; the next test shows that a killed program leaves it.
    EXPECT_FALSE(fs::exists(runtimeFolder / "orbidesk" / "socket"));
}

TEST_F(SingleInstance, ASocketLeftByAKilledProgramIsTakenOver)
{
    auto killed = startFirst("killed");
    // The program gets no chance to clean up, which leaves the socket file with nobody listening.
    killed->killNow();
    ASSERT_TRUE(fs::exists(runtimeFolder / "orbidesk" / "socket"));
    // The file alone does not count as a running program: asking fails although the socket exists.
    EXPECT_EQ(launch({"--open", "--print-address"}).exitCode, 1);

    // Uses the same runtime and run folders, so this start meets the stale socket and has to
    // replace it.
    auto next = startFirst("next");
    const auto asked = launch({"--open", "--print-address"});
    ASSERT_EQ(asked.exitCode, 0) << asked.errors;
    EXPECT_TRUE(trade(firstLine(asked.output)));
    EXPECT_EQ(launch({"--quit"}).exitCode, 0);
    EXPECT_EQ(next->wait(), 0);
}

TEST_F(SingleInstance, AskingWhenNoneRunsOrWithoutARuntimeFolderFailsWithAReason)
{
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::string> runtimeFolder;  // none: XDG_RUNTIME_DIR unset
        std::string errorMentions;
    };
    // The first two cases have a runtime folder with no program in it; the last two have no
    // runtime folder. Even a plain hidden start is refused then, instead of running without the
    // socket.
    const Case cases[] = {
        {{"--open"}, runtimeFolder.string(), "Orbidesk is not running"},
        {{"--quit"}, runtimeFolder.string(), "Orbidesk is not running"},
        {{"--open", "--print-address"}, std::nullopt, "XDG_RUNTIME_DIR is not set"},
        {{"--hidden"}, std::nullopt, "XDG_RUNTIME_DIR is not set"},
    };
    for (const Case& each : cases) {
        environment["XDG_RUNTIME_DIR"] = each.runtimeFolder;
        const auto result = launch(each.arguments);
        EXPECT_EQ(result.exitCode, 1) << each.errorMentions;
        EXPECT_NE(result.errors.find(each.errorMentions), std::string::npos) << result.errors;
        // The reason goes to the error stream alone, so a caller that reads an address from the
        // output gets nothing.
        EXPECT_TRUE(result.output.empty()) << result.output;
    }
}

// The instance folder is ours alone or not used at all.
TEST(InstanceFolder, IsMadePrivateAndRefusedWhenOthersCouldUseIt)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> prepare;  // makes <runtime>/orbidesk, or not
        std::string errorMentions;                            // empty: accepted
    };
    // Each refused folder differs from an accepted one in a single point, so the message has to
    // name that point. The missing folder is accepted because openInstanceFolder creates it.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, ""},
        {"private", [](const fs::path& f) { fs::create_directory(f), fs::permissions(f, fs::perms::owner_all); }, ""},
        {"open to the group",
         [](const fs::path& f) {
             fs::create_directory(f);
             // Owner all plus group read and execute is 750, the mode quoted in the expected
             // message. It is set explicitly because the umask could have removed the group bits.
             fs::permissions(f, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                             fs::perm_options::replace);
         },
         "(mode 750); it must be 700"},
        {"a symbolic link",
         [](const fs::path& f) {
             // The link leads to a real folder, so a check that followed links would find nothing
             // wrong with it.
             fs::create_directory(f.parent_path() / "elsewhere");
             fs::create_directory_symlink(f.parent_path() / "elsewhere", f);
         },
         "is not a folder"},
        {"a file", [](const fs::path& f) { writeBytes(f, "x"); }, "is not a folder"},
        {"another user's",
         [](const fs::path& f) {
             fs::create_directory(f);
             // The mode is the required 700, which leaves the owner as the reason for refusal.
             fs::permissions(f, fs::perms::owner_all, fs::perm_options::replace);
             // Giving a file away needs root. The group id -1 leaves the group as it is.
             ASSERT_EQ(chown(f.c_str(), geteuid() + 1, static_cast<gid_t>(-1)), 0) << "the tests run as root";
         },
         "belongs to another user"},
    };
    for (const Case& each : cases) {
        // A new runtime folder for each case, so nothing made by one preparation is there for the
        // next.
        TemporaryDirectory runtime;
        each.prepare(runtime.path() / "orbidesk");
        const auto opened = openInstanceFolder(runtime.path());
        if (each.errorMentions.empty()) {
            ASSERT_TRUE(opened) << each.name << ": " << opened.error();
            struct stat status {};
            // lstat looks at the entry itself, so the mode checked is not that of a link's target.
            ASSERT_EQ(lstat(opened->c_str(), &status), 0);
            // The mask drops the file type bits and leaves the permissions to compare.
            EXPECT_EQ(status.st_mode & 0777, 0700u) << each.name;
            continue;
        }
        ASSERT_FALSE(opened) << each.name;
        EXPECT_NE(opened.error().find(each.errorMentions), std::string::npos) << each.name << ": " << opened.error();
    }
}

}  // namespace
