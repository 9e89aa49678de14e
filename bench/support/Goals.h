#pragma once
// The figures a benchmark program reports after its run, each with the goal it has to meet, if any,
// and the entry point that runs the benchmarks and then prints them.

#include "bench/support/FigureReporter.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    enum class Bound { None, AtMost, AtLeast };

    std::string name;
    // Nothing when a benchmark it is computed from did not run.
    std::optional<double> value;
    std::string unit;
    Bound bound = Bound::None;
    double limit = 0;

    bool meetsGoal() const;
};

// Seconds of one iteration taken as events per second, and a quotient of two times; nothing when a
// time is missing or the divisor is zero.
std::optional<double> perSecond(std::optional<double> seconds);
std::optional<double> ratio(std::optional<double> numerator, std::optional<double> denominator);
std::optional<double> scaled(std::optional<double> seconds, double factor);

// One line per figure: value, unit, and for a figure with a goal the goal and "met" or "MISSED".
void printFigures(std::ostream& out, const std::vector<Figure>& figures);

// Runs the benchmarks the command line chooses (Google Benchmark's options), then prints the figures
// that `figuresOf` computes from their times. Returns 1 when a benchmark reported an error, else 0:
// a missed goal is a finding, not a failure of the program.
int runAndReport(int argc, char** argv, const std::function<std::vector<Figure>(const FigureReporter&)>& figuresOf);

}
