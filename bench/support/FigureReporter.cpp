/*
 * Collects what the goal figures need while Google Benchmark prints its usual table. Each batch of
 * finished runs is reduced to one entry per benchmark name, with times in seconds and the
 * counters, and then handed on to the console reporter. The lookups read these entries, so they
 * have values only once the benchmarks have run, and an unknown name gives nothing rather than
 * zero.
 */
#include "bench/support/FigureReporter.h"

#include <unistd.h>

namespace bench {

FigureReporter::FigureReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

void FigureReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.error_occurred) {
            errors = true;
            continue;
        }
        // With Repetitions(5) the single runs carry a count of 5 and are passed over; of the
        // aggregates that follow, only the median is kept.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!single && !median)
            continue;
        // Adjusted times come in the run's own unit, so 250 us divided by 1e6 is stored as 0.00025
        // s.
        const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
        Times& entry = times[run.run_name.function_name];
        entry.cpu = run.GetAdjustedCPUTime() / unit;
        entry.wall = run.GetAdjustedRealTime() / unit;
        for (const auto& [counterName, value] : run.counters)
            entry.counters[counterName] = value.value;
    }
    ConsoleReporter::ReportRuns(runs);
}

const FigureReporter::Times* FigureReporter::find(const std::string& name) const
{
    const auto found = times.find(name);
    return found == times.end() ? nullptr : &found->second;
}

std::optional<double> FigureReporter::cpuSeconds(const std::string& name) const
{
    if (const Times* entry = find(name))
        return entry->cpu;
    return std::nullopt;
}

std::optional<double> FigureReporter::wallSeconds(const std::string& name) const
{
    if (const Times* entry = find(name))
        return entry->wall;
    return std::nullopt;
}

std::optional<double> FigureReporter::counter(const std::string& name, const std::string& counterName) const
{
    const Times* entry = find(name);
    if (entry == nullptr)
        return std::nullopt;
    const auto found = entry->counters.find(counterName);
    if (found == entry->counters.end())
        return std::nullopt;
    return found->second;
}

}
