// The whole program on a real X server: the launcher's script mode with --desktop x11 pages Debian's
// MuPDF through a plug-in, and the launcher's errors for a display that is missing, refuses, or goes
// away mid-run.

#include "tests/support/AppTestSupport.h"
#include "tests/support/FileBytes.h"
#include "tests/support/session/RealLauncher.h"
#include "tests/support/session/RealSession.h"

#include "launch/RealDesktop.h"
#include "launch/ScriptMode.h"
#include "platform/com/Apartment.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Each test gets an Xvfb server of its own and an observer that looks at the display independently
// of the program. The paging test loads its script and runs it inside this process, so it can hand
// over a RealDesktop directly. The other tests start the launcher binary through runLauncher() and
// judge it by its exit code and by the files that caught its output. Both ways work in the run
// directory, where settingsSaved() looks for what the program left behind.
constexpr auto appearLimit = 15s;
constexpr auto changeLimit = 5s;

// Both parts must be on one line, `start` at its beginning and `part` anywhere in it. A "post x11
// MuPDF" line followed by another line with WM_COMMAND does not count.
bool hasLine(const std::string& text, const std::string& start, const std::string& part)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(start) && line.find(part) != std::string::npos)
            return true;
    return false;
}

class RealProgramTest : public apptest::TemporaryRunDirectoryTest {
protected:
    // The base class goes first. A failed assertion here skips the test body but not TearDown(),
    // which therefore has to cope with members that are still null.
    void SetUp() override
    {
        TemporaryRunDirectoryTest::SetUp();
        std::string error;
        server = realtest::XvfbServer::start(error);
        ASSERT_TRUE(server) << error;
        observer = std::make_unique<realtest::Observer>(server->display());
    }

    void TearDown() override
    {
        // The paging test runs the program in this process, so its COM depth and clock mode would
        // carry over into the next test. One CoUninitialize() undoes one initialization, hence the
        // loop.
        while (platform::comInitializationDepth() > 0)
            CoUninitialize();
        platform::setClockMode(platform::ClockMode::Virtual);
        // The display's clients go before the server they are connected to.
        viewer.reset();
        observer.reset();
        server.reset();
        TemporaryRunDirectoryTest::TearDown();
    }

    // Only the test that needs a viewer calls this; in the others `viewer` stays null and
    // `viewerWindow` 0. The 5 is the page count, seen again as "1/5" in the title.
    void startViewer()
    {
        viewer = realtest::startViewer(*observer, server->display(), runDirectory / "pages.pdf", 5, viewerWindow,
                                       appearLimit);
        ASSERT_TRUE(viewer) << "MuPDF did not show its first page";
    }

    // Runs the launcher binary with DISPLAY as given (none: unset). `whileRunning` acts once the front
    // end is up.
    realtest::LauncherResult runLauncher(const std::vector<std::string>& arguments, const char* display,
                                         const std::function<void()>& whileRunning = nullptr)
    {
        const std::filesystem::path home = runDirectory / "home";
        std::filesystem::create_directories(home);
        const realtest::RealLauncher launcher(ORBIDESK_LAUNCHER, runDirectory, home, display ? display : "");
        if (!whileRunning)
            return launcher.run(arguments);
        return launcher.run(arguments, [&](const std::filesystem::path& output) {
            const bool up = observer->waitUntil(
                [&] { return readBytes(output).find("Orbidesk front end:") != std::string::npos; }, appearLimit);
            EXPECT_TRUE(up);
            whileRunning();
        });
    }

    // The settings were written, as at any orderly end.
    bool settingsSaved() const
    {
        const auto files = filesBelow("Settings");
        return files.size() == 1 && files.front().ends_with("/appsettings.pdk");
    }

    std::unique_ptr<realtest::XvfbServer> server;
    std::unique_ptr<realtest::Observer> observer;
    std::unique_ptr<realtest::ChildProcess> viewer;
    realtest::XWindow viewerWindow = 0;
};

TEST_F(RealProgramTest, MovingTheCapPagesTheRealViewerAndLeavesNoKeyHeld)
{
    startViewer();
    std::filesystem::copy_file(ORBIDESK_TEST_PLUGIN, runDirectory / "Plugins" / "ViewerPages.dll");
    // Entry 4 of the application list is the plug-in; Y pages, Z holds keys, X posts a command.
    std::ofstream(runDirectory / "real.script") << "front window MuPDF\n"
                                                   "app 4\n"
                                                   "function Y 1\n"
                                                   "function Z 2\n"
                                                   "function X 3\n"
                                                   "front window MuPDF\n"
                                                   "cap 0 500 0 0 0 0\n"
                                                   "cap 0 0 300 0 0 0\n"
                                                   "cap 300 0 0 0 0 0\n";
    std::ostringstream output, errors;
    const auto script = ScriptMode::load((runDirectory / "real.script").string(), errors);
    ASSERT_TRUE(script) << errors.str();
    setenv("DISPLAY", server->display().c_str(), 1);
    auto opened = RealDesktop::open();
    ASSERT_TRUE(opened) << opened.error();
    std::unique_ptr<RealDesktop> realDesktop = std::move(*opened);
    const int exitCode = script->run(desktop::SubstituteDriver::Mode::Present, output, errors, realDesktop.get());
    realDesktop.reset();

    EXPECT_EQ(exitCode, 0) << errors.str() << output.str();
    EXPECT_EQ(errors.str(), "");
    EXPECT_TRUE(hasLine(output.str(), "post x11 MuPDF \"pages.pdf - 1/5", "WM_KEYDOWN wParam=34 ")) << output.str();
    EXPECT_TRUE(hasLine(output.str(), "post x11 MuPDF", "WM_COMMAND wParam=1 lParam=0x00000001 not delivered"))
        << output.str();
    EXPECT_TRUE(observer->waitUntil([this] { return observer->title(viewerWindow).find("2/5") != std::string::npos; },
                                    changeLimit));
    EXPECT_FALSE(observer->anyKeyDown());
    EXPECT_TRUE(settingsSaved());
}

TEST_F(RealProgramTest, StandInsAreRefusedOnTheRealDesktop)
{
    std::ofstream(runDirectory / "stand-in.script") << "start excel\n";
    const auto result = runLauncher({"--desktop", "x11", "--script", (runDirectory / "stand-in.script").string()},
                                    server->display().c_str());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("stand-in.script:1: there are no stand-in applications"), std::string::npos)
        << result.errors;
}

TEST_F(RealProgramTest, NoDisplayOrARefusingServerIsOneLineAndNonZero)
{
    struct Case {
        const char* display;
        std::string error;
    };
    const std::vector<Case> cases = {
        {nullptr, "orbidesk: no X display: DISPLAY is not set\n"},
        {":4093", "orbidesk: cannot connect to the X server at \":4093\" (refused or unreachable)\n"},
    };
    std::ofstream(runDirectory / "empty.script") << "show\n";
    for (const Case& each : cases) {
        SCOPED_TRACE(each.display ? each.display : "no DISPLAY");
        const auto result =
            runLauncher({"--desktop", "x11", "--script", (runDirectory / "empty.script").string()}, each.display);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.errors, each.error);
    }
}

TEST_F(RealProgramTest, AServerThatGoesAwayMidRunEndsTheProgramInOrderWithOneLine)
{
    const auto result = runLauncher({"--desktop", "x11", "--serve"}, server->display().c_str(), [this] {
        observer.reset();
        server->stop();
    });
    EXPECT_EQ(result.exitCode, 1);
    const std::string& errors = result.errors;
    EXPECT_NE(errors.find("went away"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(settingsSaved());
}

}  // namespace
