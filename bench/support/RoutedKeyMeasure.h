#pragma once
// The routed motion both real desktops' benchmarks time: the window in front, its class and its title,
// as routing asks to find the handler that claims it, then a key down and up posted to that window,
// until the recording client has the key. Each iteration's wall time is the benchmark's manual time;
// the counters are its p50 and p99 in microseconds and the server's round trips per event.

#include "platform/input/Keyboard.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace bench {

inline double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1))];
}

// `recorded` is the window the recording client shows, `roundTrips` counts the server's round trips so
// far, and `keyArrived` waits for the posted key at the client (false when it never came).
template <class RoundTrips, class KeyArrived>
void measureRoutedKeys(benchmark::State& state, HWND recorded, RoundTrips roundTrips, KeyArrived keyArrived)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> microseconds;
    const std::uint64_t roundTripsBefore = roundTrips();
    char text[256];
    for (auto _ : state) {
        const auto routed = Clock::now();
        const HWND front = GetForegroundWindow();
        GetClassNameA(front, text, sizeof text);
        GetWindowTextA(front, text, sizeof text);
        const bool sent = front == recorded && PostMessageA(front, WM_KEYDOWN, VK_NEXT, 1) &&
                          PostMessageA(front, WM_KEYUP, VK_NEXT, 1);
        if (!sent || !keyArrived()) {
            state.SkipWithError("a posted key never reached the window in front");
            return;
        }
        const std::chrono::duration<double, std::micro> took = Clock::now() - routed;
        microseconds.push_back(took.count());
        state.SetIterationTime(took.count() / 1e6);
    }
    state.counters["p50_us"] = percentile(microseconds, 0.50);
    state.counters["p99_us"] = percentile(microseconds, 0.99);
    state.counters["round_trips"] =
        static_cast<double>(roundTrips() - roundTripsBefore) / static_cast<double>(state.iterations());
}

}  // namespace bench
