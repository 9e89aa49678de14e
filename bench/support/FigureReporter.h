#pragma once
// Prints Google Benchmark's usual table and keeps, per benchmark, the times of one iteration and its
// counters, so that a benchmark program can set its figures against their goals from the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class FigureReporter : public benchmark::ConsoleReporter {
public:
    // Coloured only on a terminal, so that a log of `make bench` stays plain text.
    FigureReporter();

    void ReportRuns(const std::vector<Run>& runs) override;

    // Seconds of one iteration of the benchmark registered under `name`, its median when it was
    // repeated: CPU time, or wall time (the manual time for a benchmark that times itself). Nothing
    // when it did not run or reported an error.
    std::optional<double> cpuSeconds(const std::string& name) const;
    std::optional<double> wallSeconds(const std::string& name) const;
    // A counter the benchmark set, its median when repeated.
    std::optional<double> counter(const std::string& name, const std::string& counterName) const;
    // Whether any benchmark skipped itself with an error (its path did not do what it measures).
    bool errorsReported() const { return errors; }

private:
    struct Times {
        double cpu = 0;
        double wall = 0;
        std::map<std::string, double> counters;
    };
    const Times* find(const std::string& name) const;

    std::map<std::string, Times> times;
    bool errors = false;
};

}
