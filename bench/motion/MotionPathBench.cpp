// The motion path, from the driver's post to the application's reaction, against the plainest round
// trip of the platform's queue: a post taken off with PeekMessageA and dispatched to a trivial window.

#include "bench/motion/MotionDesktop.h"
#include "bench/support/Goals.h"
#include "desktop/apps/office/OfficeStandIn.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

constexpr unsigned axisY = 1;
// Y pushed beyond the threshold of every function used here (Ghostview's "Weak Up/ Down": 250).
constexpr std::array<int, 6> pushedForward{0, 300, 0, 0, 0, 0};
constexpr int burstLength = 10000;

// Events between two restarts of the stand-ins, which keeps their logs from growing without end.
constexpr std::int64_t eventsBetweenRestarts = 4096;

// Runs a measurement; a part that did not come up, or a path that did not do what is measured, is
// reported as the benchmark's error instead of a figure.
void measure(benchmark::State& state, const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
}

void expect(bool holds, const std::string& what)
{
    if (!holds)
        throw std::runtime_error(what);
}

// Ghostview in front, its plug-in's "Weak Up/ Down" on Y at rate 0: every event presses a key.
void prepareKeystrokes(bench::MotionDesktop& desktop)
{
    bench::ProgramHandlers::fireOnEveryEvent(desktop.handlers().handler("Ghostview"), "Weak Up/ Down", axisY);
    desktop.startInFront("gsview");
}

// Delivers one motion event per iteration, restarting the stand-ins now and then outside the timing.
void deliverEveryIteration(benchmark::State& state, bench::MotionDesktop& desktop)
{
    std::int64_t delivered = 0;
    for (auto _ : state) {
        desktop.deliverMotion(pushedForward);
        if (++delivered % eventsBetweenRestarts == 0) {
            state.PauseTiming();
            desktop.restartStandIns();
            state.ResumeTiming();
        }
    }
}

// Answers every message with 1, so that the sum of DispatchMessageA's results counts the dispatches.
LRESULT CALLBACK answerOne(HWND, UINT, WPARAM, LPARAM)
{
    return 1;
}

void Floor(benchmark::State& state)
{
    measure(state, [&] {
        // The same desktop as on the motion path, so that both see as many windows.
        bench::MotionDesktop desktop;
        prepareKeystrokes(desktop);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = answerOne;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "BenchFloor";
        expect(RegisterClassA(&windowClass) != 0, "the floor's window class was not registered");
        const HWND window =
            CreateWindowExA(0, "BenchFloor", "", 0, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        expect(window != nullptr, "the floor's window was not made");

        std::int64_t dispatched = 0;
        for (auto _ : state) {
            PostMessageA(window, WM_USER, 0, 0);
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
            dispatched += DispatchMessageA(&msg);
        }
        expect(dispatched == state.iterations(), "not every message reached the window");
        state.SetItemsProcessed(state.iterations());
    });
}

void MotionToKeystroke(benchmark::State& state)
{
    measure(state, [&] {
        bench::MotionDesktop desktop;
        prepareKeystrokes(desktop);
        const std::size_t mark = desktop.linesTraced();
        deliverEveryIteration(state, desktop);
        // Key down and key up per event.
        expect(desktop.linesTraced() - mark == 2 * static_cast<std::size_t>(state.iterations()),
               "the viewer did not receive one key pair per event");
        state.SetItemsProcessed(state.iterations());
    });
}

void MotionToAutomation(benchmark::State& state)
{
    measure(state, [&] {
        bench::MotionDesktop desktop;
        bench::ProgramHandlers::fireOnEveryEvent(desktop.handlers().excel(), "Zoom active Window", axisY);
        desktop.startInFront("excel");
        const std::size_t mark = desktop.linesTraced();
        deliverEveryIteration(state, desktop);
        // One "put excel ActiveWindow.Zoom = ..." per event.
        expect(desktop.linesTraced() - mark == static_cast<std::size_t>(state.iterations()),
               "the spreadsheet's zoom was not written once per event");
        for (const auto& [path, references] :
             dynamic_cast<desktop::OfficeStandIn&>(desktop.frontApp()).referenceCounts())
            expect(references == 0, "a reference on " + path + " was kept");
        state.SetItemsProcessed(state.iterations());
    });
}

void Burst(benchmark::State& state)
{
    measure(state, [&] {
        bench::MotionDesktop desktop;
        prepareKeystrokes(desktop);
        const std::size_t mark = desktop.linesTraced();
        for (auto _ : state) {
            state.PauseTiming();
            expect(desktop.driver().postMotion(pushedForward, burstLength), "the burst was not posted");
            state.ResumeTiming();
            platform::pumpMessages();
        }
        expect(desktop.linesTraced() - mark == 2 * static_cast<std::size_t>(state.iterations()),
               "a burst did not end in exactly one key pair");
        state.SetItemsProcessed(state.iterations() * burstLength);
    });
}

// What Burst costs at the least: its messages taken off the queue, with the link's own filter.
void BareQueue(benchmark::State& state)
{
    measure(state, [&] {
        bench::MotionDesktop desktop;
        prepareKeystrokes(desktop);
        const HWND linkWindow = desktop.link().hiddenWindow();
        const UINT motion = desktop.link().link()->motionMessage;
        std::int64_t taken = 0;
        for (auto _ : state) {
            state.PauseTiming();
            expect(desktop.driver().postMotion(pushedForward, burstLength), "the burst was not posted");
            state.ResumeTiming();
            MSG msg;
            for (int message = 0; message < burstLength; ++message)
                taken += PeekMessageA(&msg, linkWindow, motion, motion, PM_REMOVE);
        }
        expect(taken == state.iterations() * burstLength, "not every message was taken off");
        state.SetItemsProcessed(state.iterations() * burstLength);
    });
}

// Repeated, and judged by the median, as the machine is shared.
BENCHMARK(Floor)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(MotionToKeystroke)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(MotionToAutomation)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Burst)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BareQueue)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

std::vector<bench::Figure> motionFigures(const bench::FigureReporter& times)
{
    using bench::Figure;
    const auto floor = times.cpuSeconds("Floor");
    const auto keystroke = times.cpuSeconds("MotionToKeystroke");
    const auto automation = times.cpuSeconds("MotionToAutomation");
    const auto burst = times.cpuSeconds("Burst");
    const auto bare = times.cpuSeconds("BareQueue");
    return {
        {"floor: post, peek, dispatch", bench::scaled(floor, 1e9), "ns"},
        {"motion to keystroke", bench::scaled(keystroke, 1e9), "ns/event"},
        {"motion to keystroke", bench::perSecond(keystroke), "events/s", Figure::Bound::AtLeast, 200000},
        // Shown without a goal: most of what stands above the floor is the stand-ins' own tracing of
        // what they receive, which no user's program does.
        {"motion to keystroke / floor (goal retired)", bench::ratio(keystroke, floor), "x"},
        {"motion to automation", bench::scaled(automation, 1e9), "ns/event"},
        {"motion to automation", bench::perSecond(automation), "events/s", Figure::Bound::AtLeast, 100000},
        {"burst: 10,000 queued, one callback", bench::scaled(burst, 1e6), "us"},
        {"bare: 10,000 taken off the queue", bench::scaled(bare, 1e6), "us"},
        {"burst / bare", bench::ratio(burst, bare), "x", Figure::Bound::AtMost, 2},
    };
}

}

int main(int argc, char** argv)
{
    return bench::runAndReport(argc, argv, motionFigures);
}
