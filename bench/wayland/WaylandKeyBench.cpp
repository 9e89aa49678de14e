// The Wayland desktop under a headless sway of its own: how long a routed motion event takes to reach
// the toplevel in front as a key, seen by our recording client (tests/wayland/client), and how many
// round trips to the compositor it costs. Routing one event asks for the window in front, its class and
// its title (to find the handler that claims it); the handler then posts a key down and up to it.

#include "bench/recording/RecordingSway.h"
#include "bench/support/Goals.h"
#include "bench/support/RoutedKeyMeasure.h"

#include <string>
#include <vector>

namespace {

void RoutedMotionToKeyEvent(benchmark::State& state)
{
    bench::RecordingSway real;
    std::string error;
    if (!real.start("org.orbidesk.Bench", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::measureRoutedKeys(
        state, real.handle, [&] { return real.roundTrips(); }, [&] { return real.nextLine("key Next down"); });
}

BENCHMARK(RoutedMotionToKeyEvent)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

std::vector<bench::Figure> waylandKeyFigures(const bench::FigureReporter& times)
{
    using bench::Figure;
    return {
        {"routed motion to key at the Wayland client, p50 (wall time)",
         times.counter("RoutedMotionToKeyEvent", "p50_us"), "us"},
        {"routed motion to key at the Wayland client, p99 (wall time)",
         times.counter("RoutedMotionToKeyEvent", "p99_us"), "us", Figure::Bound::AtMost, 2000},
        {"compositor round trips per routed motion", times.counter("RoutedMotionToKeyEvent", "round_trips"),
         "round trips", Figure::Bound::AtMost, 0},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndReport(argc, argv, waylandKeyFigures);
}
