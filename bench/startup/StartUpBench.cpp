// Start-up as the user waits for it: from the program object's construction (the program's static
// objects) to its main dialog shown and idle, with every shipped plug-in and a settings file to read.

#include "app/COrbideskApp.h"
#include "bench/support/Goals.h"
#include "bench/support/RunFolder.h"
#include "desktop/driver/SubstituteDriver.h"
#include "platform/dialog/MessageBox.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "platform/window/Window.h"
#include "ui/resources/ResourceIds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// CPU time the process has used, all its threads together.
std::chrono::nanoseconds processCpuTime()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

struct TimeToDialog {
    Clock::duration wall;
    std::chrono::nanoseconds cpu;
};

HWND mainWindow()
{
    return AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
}

// The user leaves by the menu's Exit, says Yes to the question and lets the exit timer tick.
void exitProgram()
{
    platform::user::schedule([] { platform::user::answerMessageBox(IDYES); });
    platform::user::schedule([] { platform::user::allowTime(1000); });
    platform::user::chooseMenuCommand(mainWindow(), ID_FILE_EXIT);
}

// Runs the program once, on a fresh desktop with the substitute driver. Gives the time from the program
// object's construction to the first moment its loop was idle with the dialog shown; nothing when the
// dialog never showed.
std::optional<TimeToDialog> runToDialogAndExit()
{
    platform::resetDesktop();
    desktop::SubstituteDriver driver(desktop::SubstituteDriver::Mode::Present);
    std::optional<TimeToDialog> toDialog;
    const Clock::time_point started = Clock::now();
    const std::chrono::nanoseconds cpuAtStart = processCpuTime();
    COrbideskApp program;
    // Scheduled actions run only when the loop has nothing else to do: the dialog is up and painted.
    platform::user::schedule([&] {
        const TimeToDialog shown{Clock::now() - started, processCpuTime() - cpuAtStart};
        if (mainWindow() != nullptr && IsWindowVisible(mainWindow()))
            toDialog = shown;
        exitProgram();
    });
    program.InitInstance();
    platform::resetDesktop();
    return toDialog;
}

void StartUpToDialog(benchmark::State& state)
{
    try {
        bench::RunFolder folder("startup");
        // A first run writes the user's settings file that every measured run reads.
        runToDialogAndExit();
        const bool settingsSaved = std::filesystem::exists(folder.path() / "Settings") &&
                                   !std::filesystem::is_empty(folder.path() / "Settings");
        if (!settingsSaved)
            throw std::runtime_error("the first run saved no settings file");
        for (auto _ : state) {
            const auto toDialog = runToDialogAndExit();
            if (!toDialog)
                throw std::runtime_error("the main dialog was not shown");
            state.SetIterationTime(std::chrono::duration<double>(toDialog->wall).count());
            state.counters["cpu_ms"] = std::chrono::duration<double, std::milli>(toDialog->cpu).count();
        }
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
}

// One start-up per repetition, so the median is that of single start-ups. The manual time is the wall
// time the user waits; on a shared machine it mostly counts the other users' load, so the goal is
// judged on the CPU time the start-up used (counter cpu_ms).
BENCHMARK(StartUpToDialog)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

std::vector<bench::Figure> startUpFigures(const bench::FigureReporter& times)
{
    return {
        {"start-up to dialog", times.counter("StartUpToDialog", "cpu_ms"), "ms", bench::Figure::Bound::AtMost, 50},
        {"start-up to dialog, wall time", bench::scaled(times.wallSeconds("StartUpToDialog"), 1e3), "ms"},
    };
}

}

int main(int argc, char** argv)
{
    return bench::runAndReport(argc, argv, startUpFigures);
}
