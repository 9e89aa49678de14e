/*
 * Turns measured seconds into figures, judges them against their limits and prints them as a
 * table. A missing time travels as an empty optional through the arithmetic helpers into the
 * figure, so a benchmark left out by the command line shows as "not measured" instead of as a
 * false number. The entry point ties this together: it runs the benchmarks with the collecting
 * reporter first and only then asks the caller for its figures.
 */
#include "bench/support/Goals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <string>

namespace bench {

namespace {

// Large numbers with thousands separators, small ones with four significant digits.
std::string formatNumber(double value)
{
    char text[64];
    if (std::fabs(value) < 1000) {
        std::snprintf(text, sizeof text, "%.4g", value);
        return text;
    }
    std::snprintf(text, sizeof text, "%.0f", value);
    std::string digits = text;
    const std::size_t firstDigit = digits.front() == '-' ? 1 : 0;
    // Works from the right, so that an inserted comma never shifts the positions still to come:
    // 1234567 becomes 1234,567 and then 1,234,567. A minus sign is not counted as a digit, so
    // -123456 gives -123,456 and not -,123,456.
    for (std::size_t position = digits.size(); position > firstDigit + 3; position -= 3)
        digits.insert(position - 3, ",");
    return digits;
}

std::string describeGoal(const Figure& figure)
{
    switch (figure.bound) {
    case Figure::Bound::AtMost:
        return "at most " + formatNumber(figure.limit);
    case Figure::Bound::AtLeast:
        return "at least " + formatNumber(figure.limit);
    case Figure::Bound::None:
        break;
    }
    return "";
}

}

bool Figure::meetsGoal() const
{
    // A goal whose value was not measured counts as missed.
    if (!value)
        return false;
    switch (bound) {
    case Bound::AtMost:
        return *value <= limit;
    case Bound::AtLeast:
        return *value >= limit;
    case Bound::None:
        break;
    }
    return true;
}

std::optional<double> perSecond(std::optional<double> seconds)
{
    // A time of zero has no rate, so it gives nothing instead of infinity.
    if (!seconds || *seconds <= 0)
        return std::nullopt;
    return 1.0 / *seconds;
}

std::optional<double> ratio(std::optional<double> numerator, std::optional<double> denominator)
{
    if (!numerator || !denominator || *denominator == 0)
        return std::nullopt;
    return *numerator / *denominator;
}

std::optional<double> scaled(std::optional<double> seconds, double factor)
{
    if (!seconds)
        return std::nullopt;
    return *seconds * factor;
}

void printFigures(std::ostream& out, const std::vector<Figure>& figures)
{
    std::size_t nameWidth = 0;
    for (const Figure& figure : figures)
        nameWidth = std::max(nameWidth, figure.name.size());
    out << "\nFigures of this run (times are one core's CPU time unless marked wall time; medians where "
           "repeated):\n";
    for (const Figure& figure : figures) {
        out << "  " << std::left << std::setw(static_cast<int>(nameWidth)) << figure.name << "  " << std::right
            << std::setw(12) << (figure.value ? formatNumber(*figure.value) : "not measured") << " " << std::left
            << std::setw(9) << (figure.value ? figure.unit : "");
        if (figure.bound != Figure::Bound::None)
            out << "  goal " << std::setw(22) << describeGoal(figure) << (figure.meetsGoal() ? "met" : "MISSED");
        // Alignment stays set on the stream, unlike the width, which applies to one output only.
        out << std::right << '\n';
    }
}

int runAndReport(int argc, char** argv, const std::function<std::vector<Figure>(const FigureReporter&)>& figuresOf)
{
    // Takes the library's own options out of argc and argv, so whatever is left after it is a
    // mistake and ends the program before any benchmark runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printFigures(std::cout, figuresOf(reporter));
    return reporter.errorsReported() ? 1 : 0;
}

}
