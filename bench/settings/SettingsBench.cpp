// The settings of every handler (four built-ins, every shipped plug-in) written to the user's file and
// read back, as "Save Setting" and start-up do.

#include "bench/support/Goals.h"
#include "bench/support/ProgramHandlers.h"
#include "bench/support/RunFolder.h"
#include "platform/window/Window.h"
#include "settings/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <exception>
#include <filesystem>
#include <stdexcept>

namespace {

void SaveAndLoad(benchmark::State& state)
{
    try {
        platform::resetDesktop();
        bench::RunFolder folder("settings");
        bench::ProgramHandlers handlers;
        SettingsStore store(handlers.registry());
        const std::filesystem::path file = store.userSettingsFolder() / SettingsStore::userSettingsFileName;
        for (auto _ : state) {
            store.saveUserSettings();
            store.loadUserSettings();
        }
        if (!std::filesystem::exists(file) || std::filesystem::file_size(file) == 0)
            throw std::runtime_error("no settings file was written");
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
    platform::resetDesktop();
}

BENCHMARK(SaveAndLoad)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

std::vector<bench::Figure> settingsFigures(const bench::FigureReporter& times)
{
    return {
        {"settings save and load", bench::scaled(times.cpuSeconds("SaveAndLoad"), 1e3), "ms",
         bench::Figure::Bound::AtMost, 1},
        // The save waits until the file is on the disk before it replaces the old one.
        {"settings save and load, wall time", bench::scaled(times.wallSeconds("SaveAndLoad"), 1e3), "ms"},
    };
}

}

int main(int argc, char** argv)
{
    return bench::runAndReport(argc, argv, settingsFigures);
}
