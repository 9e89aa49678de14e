// The real desktop under Xvfb: how long a routed motion event takes to reach the window in front as a
// key event, seen by an X client of ours that records its events, and how many round trips to the
// server it costs. Routing one event asks for the window in front, its class and its title (to find the
// handler that claims it); the handler then posts a key down and up to that window.

#include "bench/recording/RecordingXvfb.h"
#include "bench/support/Goals.h"
#include "bench/support/RoutedKeyMeasure.h"

#include <string>
#include <vector>

namespace {

void RoutedMotionToKeyEvent(benchmark::State& state)
{
    bench::RecordingXvfb real;
    std::string error;
    if (!real.start("Recorder", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::measureRoutedKeys(
        state, real.handle, [&] { return real.roundTrips(); }, [&] { return real.nextKeyPress(); });
}

BENCHMARK(RoutedMotionToKeyEvent)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

std::vector<bench::Figure> realKeyFigures(const bench::FigureReporter& times)
{
    using bench::Figure;
    return {
        {"routed motion to key event at the server, p50 (wall time)", times.counter("RoutedMotionToKeyEvent", "p50_us"),
         "us"},
        {"routed motion to key event at the server, p99 (wall time)", times.counter("RoutedMotionToKeyEvent", "p99_us"),
         "us", Figure::Bound::AtMost, 2000},
        {"X round trips per routed motion (no window manager)", times.counter("RoutedMotionToKeyEvent", "round_trips"),
         "round trips", Figure::Bound::AtMost, 1},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndReport(argc, argv, realKeyFigures);
}
