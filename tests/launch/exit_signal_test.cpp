// Termination signals end the program the way a confirmed Exit does: whatever is open above the main
// dialog gives way, the dialog ends, the settings are saved and the plug-ins unloaded. Run in-process on
// the real clock (the quit request comes from another thread, so the loops must be able to wait for it),
// and once as the launched program.

#include "tests/support/AppTestSupport.h"
#include "tests/support/TemporaryDirectory.h"

#include "app/COrbideskApp.h"
#include "desktop/driver/SubstituteDriver.h"
#include "platform/com/Apartment.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "platform/signals/QuitOnSignals.h"
#include "platform/time/Clock.h"
#include "platform/window/ModalLoop.h"
#include "ui/resources/ResourceIds.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

HWND mainWindow()
{
    return AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
}

// The appsettings.pdk files below the folder.
std::vector<fs::path> savedSettings(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::error_code failure;
    for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure))
        if (it->path().filename() == "appsettings.pdk" && fs::file_size(it->path()) > 0)
            found.push_back(it->path());
    return found;
}

struct SignalCase {
    const char* name;
    int signal;
    // Whether a window opens above the main dialog.
    bool opensAWindow;
    // Run as the user's first action: opens whatever is to be open when the signal comes (nothing, a
    // message box, a nested dialog, a file dialog). The signal is raised from inside it, as the next action.
    std::function<void(HWND dialog)> open;
    friend void PrintTo(const SignalCase& each, std::ostream* out) { *out << each.name; }
};

class ExitSignal : public apptest::TemporaryRunDirectoryTest, public ::testing::WithParamInterface<SignalCase> {
protected:
    void SetUp() override
    {
        TemporaryRunDirectoryTest::SetUp();
        platform::setClockMode(platform::ClockMode::Real);
        fs::copy_file(fs::path(ORBIDESK_BINARY_DIR) / "plugins" / "PsNudge.dll",
                      runDirectory / "Plugins" / "PsNudge.dll");
    }

    void TearDown() override
    {
        while (platform::comInitializationDepth() > 0)
            CoUninitialize();
        TemporaryRunDirectoryTest::TearDown();
    }
};

TEST_P(ExitSignal, EndsTheDialogSavesTheSettingsAndUnloadsThePlugins)
{
    const SignalCase& each = GetParam();
    HWND dialog = nullptr;
    HWND openWhenSignalled = nullptr;
    BOOL result = TRUE;
    {
        desktop::SubstituteDriver driver(desktop::SubstituteDriver::Mode::Present);
        COrbideskApp program;
        const platform::QuitOnSignals exitSignals{SIGTERM, SIGINT, SIGHUP};
        platform::user::schedule([&] {
            dialog = mainWindow();
            platform::user::schedule([&] {
                openWhenSignalled = platform::ModalLoop::innermost()->window();
                std::raise(each.signal);
                std::raise(each.signal);
            });
            each.open(dialog);
        });
        result = program.InitInstance();
        EXPECT_TRUE(exitSignals.quitRequested());
    }

    EXPECT_FALSE(result);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindow(dialog)) << "the dialog ended";
    EXPECT_EQ(openWhenSignalled != dialog, each.opensAWindow);
    EXPECT_FALSE(IsWindow(openWhenSignalled)) << "what was open above it ended too";
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(savedSettings(runDirectory / "Settings").size(), 1u) << "the settings were saved";
    const fs::path plugin = runDirectory / "Plugins" / "PsNudge.dll";
    EXPECT_EQ(dlopen(plugin.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the plug-ins were unloaded";
    EXPECT_EQ(platform::comInitializationDepth(), 0);

    // The program is on its way out: a late signal is absorbed instead of killing it.
    std::raise(each.signal);
}

void openNothing(HWND) {}
void openExitQuestion(HWND dialog)
{
    platform::user::chooseMenuCommand(dialog, ID_FILE_EXIT);
}
void openLoadSettingsDialog(HWND dialog)
{
    platform::user::chooseMenuCommand(dialog, ID_FILE_LOAD_SETTING);
}
void openAxisOptions(HWND dialog)
{
    platform::user::pickComboEntry(GetDlgItem(dialog, IDC_FUNCTIONS_X), 1);
    platform::user::click(dialog, IDC_OPTIONS_X);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, ExitSignal,
    ::testing::Values(SignalCase{"InterruptWithNothingOpen", SIGINT, false, openNothing},
                      SignalCase{"TerminateDuringTheExitQuestion", SIGTERM, true, openExitQuestion},
                      SignalCase{"HangUpDuringTheAxisOptions", SIGHUP, true, openAxisOptions},
                      SignalCase{"TerminateDuringAFileDialog", SIGTERM, true, openLoadSettingsDialog}),
    [](const auto& info) { return std::string(info.param.name); });

// The launcher itself: it says when it runs, and two SIGTERMs in a row end it with the settings saved.
TEST(LaunchedProgram, TwoTerminationSignalsEndItCleanlyWithTheSettingsSaved)
{
    // The launcher prepares the run directory itself, inside a fresh folder.
    const TemporaryDirectory base;
    const fs::path runDirectory = base / "run";
    const std::string program = std::string(ORBIDESK_BINARY_DIR) + "/bin/orbidesk";
    const std::string runOption = runDirectory.string();

    int output[2];
    ASSERT_EQ(pipe(output), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execl(program.c_str(), program.c_str(), "--run-dir", runOption.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);

    // Waits for the line that says it runs (its handlers are in place by then), not for a time.
    FILE* lines = fdopen(output[0], "r");
    ASSERT_NE(lines, nullptr);
    std::string seen;
    char line[1024];
    bool running = false;
    while (!running && std::fgets(line, sizeof line, lines) != nullptr) {
        seen += line;
        running = std::string(line).starts_with("Orbidesk runs in");
    }
    EXPECT_TRUE(running) << seen;
    kill(child, SIGTERM);
    kill(child, SIGTERM);
    while (std::fgets(line, sizeof line, lines) != nullptr)
        seen += line;
    std::fclose(lines);

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                   << seen;
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << seen;
    EXPECT_EQ(savedSettings(runDirectory / "Settings").size(), 1u) << seen;
}

}  // namespace
