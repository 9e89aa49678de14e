// The evdev driver's own cost: from a frame waiting on the device to its "MotionEvent" posted, and the
// reader thread's share of a core while a device sends 1,000 frames a second. The device is the tests'
// pipe-backed stand-in for a device node (there is no uinput here), which the kernel's event node
// resembles: a descriptor that becomes readable and delivers input_event records.

#include "bench/support/Goals.h"
#include "drivers/evdev/EvdevDriver.h"
#include "drivers/evdev/EvdevSession.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "tests/drivers/DeviceEvents.h"
#include "tests/drivers/FakeInputNodes.h"

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace drivertest;
using Clock = std::chrono::steady_clock;

constexpr const char* devicePath = "/dev/input/event0";
constexpr int framesPerSecond = 1000;
constexpr std::chrono::seconds steadyRun{3};

// A window the driver posts to, told to it by the focus command as the driver link's hidden window is.
class EventTarget {
public:
    explicit EventTarget(HWND driverWindow)
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = "BenchEventTarget";
        RegisterClassA(&windowClass);
        window = CreateWindowExA(0, "BenchEventTarget", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        if (!window || !PostMessageA(driverWindow, RegisterWindowMessageA("CommandEvent"), 27695,
                                     reinterpret_cast<LPARAM>(window)))
            throw std::runtime_error("no window to post to");
        platform::pumpMessages();
    }

    // Takes out what was posted; the number of motion messages.
    int drain()
    {
        int motions = 0;
        MSG message{};
        while (PeekMessageA(&message, window, 0, 0, PM_REMOVE))
            motions += message.message == motionMessage;
        return motions;
    }

    HWND window = nullptr;
    const UINT motionMessage = RegisterWindowMessageA("MotionEvent");
};

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

void FrameToPost(benchmark::State& state)
{
    try {
        platform::resetDesktop();
        FakeInputNodes nodes;
        nodes.add(devicePath, {relativeCap()});
        drivers::DriverContract contract(drivers::DriverContract::Service::Working);
        auto session = drivers::EvdevSession::start(nodes, std::nullopt, {},
                                                    [](const std::string& line) { throw std::runtime_error(line); });
        if (!session)
            throw std::runtime_error("the session did not start");
        session->attach(contract);
        EventTarget target(contract.window());
        std::vector<double> latencies;
        latencies.reserve(1 << 20);
        int value = 0;
        for (auto _ : state) {
            value = value % 350 + 1;
            nodes.send(devicePath, {rel(REL_Y, value), report()});
            const auto started = Clock::now();
            session->serviceOnce(std::chrono::milliseconds(0));
            const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
            state.SetIterationTime(seconds);
            latencies.push_back(seconds);
            if (target.drain() != 1)
                throw std::runtime_error("a frame did not give exactly one motion");
        }
        std::sort(latencies.begin(), latencies.end());
        if (!latencies.empty()) {
            state.counters["p50_us"] = latencies[latencies.size() / 2] * 1e6;
            state.counters["p99_us"] = latencies[latencies.size() * 99 / 100] * 1e6;
        }
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
    platform::resetDesktop();
}

// The device sends a frame every millisecond; what the process spent beyond this (the writing) thread is
// the driver's reader thread.
void ThousandFramesASecond(benchmark::State& state)
{
    try {
        platform::resetDesktop();
        auto ownedNodes = std::make_unique<FakeInputNodes>();
        FakeInputNodes& nodes = *ownedNodes;
        nodes.add(devicePath, {relativeCap()});
        auto driver = drivers::EvdevDriver::start(std::move(ownedNodes), std::nullopt, {},
                                                  [](const std::string& line) { throw std::runtime_error(line); });
        if (!driver)
            throw std::runtime_error("the driver did not start");
        EventTarget target(driver->window());
        for (auto _ : state) {
            const double processBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            const double writerBefore = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            const auto started = Clock::now();
            int sent = 0;
            int motions = 0;
            const auto period = std::chrono::microseconds(1000000 / framesPerSecond);
            for (auto next = started; next < started + steadyRun; next += period) {
                std::this_thread::sleep_until(next);
                nodes.send(devicePath, {rel(REL_Y, 175), report()});
                ++sent;
                motions += target.drain();
            }
            const double wall = std::chrono::duration<double>(Clock::now() - started).count();
            const double reader = (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processBefore) -
                                  (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - writerBefore);
            state.counters["reader_cpu_percent"] = 100 * reader / wall;
            state.counters["frames"] = sent;
            if (motions == 0)
                throw std::runtime_error("nothing was posted");
        }
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
    platform::resetDesktop();
}

BENCHMARK(FrameToPost)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ThousandFramesASecond)->Iterations(1)->Unit(benchmark::kMillisecond);

std::vector<bench::Figure> evdevFigures(const bench::FigureReporter& times)
{
    return {
        // The mean carries the rare waits for a core on a shared machine; the percentiles say more.
        {"frame read to MotionEvent posted, mean", bench::scaled(times.wallSeconds("FrameToPost"), 1e6), "us"},
        {"frame read to MotionEvent posted, median", times.counter("FrameToPost", "p50_us"), "us"},
        {"frame read to MotionEvent posted, p99", times.counter("FrameToPost", "p99_us"), "us",
         bench::Figure::Bound::AtMost, 50},
        {"reader thread at 1,000 frames/s", times.counter("ThousandFramesASecond", "reader_cpu_percent"), "% of a core",
         bench::Figure::Bound::AtMost, 2},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndReport(argc, argv, evdevFigures);
}
