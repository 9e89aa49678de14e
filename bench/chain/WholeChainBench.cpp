// The whole chain a user feels, on the real desktops: a controller frame written to the device node
// until the key it means is at the program in front. On the way: the evdev driver's reader thread reads
// and translates the frame and posts "MotionEvent"; the program's loop (GetMessageA on the real clock)
// hands it to the driver link, routing finds the handler that claims the window in front (the shipped
// "Document Viewers" profile, for a window of class MuPDF), and its page function posts Page Down, which
// the desktop sends on as a real key: XTEST to Xvfb, our virtual keyboard to a headless sway. The time
// ends when the recording client (an X client of ours, or the tests' Wayland client) has the key.
//
// The device is the tests' pipe-backed stand-in for a device node (there is no uinput here), which the
// kernel's event node resembles: a descriptor that becomes readable and delivers input_event records.
// Frames go out on a 1 ms beat, 1,000 a second as a controller sends them, each once the key of the one
// before has arrived, so every frame is timed alone.

#include "bench/recording/RecordingSway.h"
#include "bench/recording/RecordingXvfb.h"
#include "bench/support/Goals.h"
#include "bench/support/ProgramHandlers.h"
#include "bench/support/RoutedKeyMeasure.h"
#include "bench/support/RunFolder.h"
#include "device/DriverLink.h"
#include "drivers/evdev/EvdevDriver.h"
#include "platform/time/Clock.h"
#include "platform/window/Messages.h"
#include "tests/drivers/DeviceEvents.h"
#include "tests/drivers/FakeInputNodes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* devicePath = "/dev/input/event0";
constexpr const char* viewerClass = "MuPDF";
constexpr unsigned axisY = 1;
// The cap pushed as far as it goes on Y, past the page function's threshold.
constexpr int pushedFully = 350;
constexpr auto framePeriod = std::chrono::microseconds(1000);
constexpr int frames = 3000;

// The program's side as start-up builds it for a real controller: the evdev driver on the device node,
// every handler (the shipped profiles among them), the driver link routing each event by the window in
// front. The desktop is whichever real one is installed.
class ControllerChain {
public:
    ControllerChain()
    {
        auto ownedNodes = std::make_unique<drivertest::FakeInputNodes>();
        nodes = ownedNodes.get();
        nodes->add(devicePath, {drivertest::relativeCap()});
        // What the driver reports comes from its reader thread too: it is printed, and a frame it loses
        // shows as a key that never arrives.
        driver = drivers::EvdevDriver::start(std::move(ownedNodes), std::nullopt, {},
                                             [](const std::string& line) { std::cerr << line << '\n'; });
        if (!driver)
            throw std::runtime_error("the evdev driver did not start");
        if (!link.start())
            throw std::runtime_error("the driver link did not start");
        AppRegistry& registry = handlers.registry();
        link.setMotionCallback([&registry](std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t a,
                                           std::int32_t b, std::int32_t c) { registry.routeMotion(x, y, z, a, b, c); });
        registry.setAllowAppSwitch(true);
        bench::ProgramHandlers::fireOnEveryEvent(handlers.handler("Document Viewers"), "Page Up/Down", axisY);
        // The driver learns the link's window from the focus request start() posted.
        platform::pumpMessages();
    }

    // Writes one frame to the device node: the cap pushed on Y.
    void sendFrame() { nodes->send(devicePath, {drivertest::rel(REL_Y, pushedFully), drivertest::report()}); }

    // Runs the program's loop until it has dispatched one motion to the link; false on WM_QUIT.
    bool dispatchMotion()
    {
        MSG message{};
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            DispatchMessageA(&message);
            if (message.hwnd == link.hiddenWindow() && message.message == link.link()->motionMessage)
                return true;
        }
        return false;
    }

private:
    bench::RunFolder folder{"chain"};
    drivertest::FakeInputNodes* nodes = nullptr;
    std::unique_ptr<drivers::EvdevDriver> driver;
    bench::ProgramHandlers handlers{{ORBIDESK_PROFILE_DIR}};
    DriverLink link;
};

// Times `frames` frames, each from its write to the key's arrival (`keyArrived` waits for it).
void measureFramesToKeys(benchmark::State& state, const std::function<bool()>& keyArrived)
{
    ControllerChain chain;
    std::vector<double> microseconds;
    auto beat = Clock::now();
    for (auto _ : state) {
        beat += framePeriod;
        std::this_thread::sleep_until(beat);
        const auto written = Clock::now();
        chain.sendFrame();
        if (!chain.dispatchMotion() || !keyArrived())
            throw std::runtime_error("a frame's key never reached the window in front");
        const std::chrono::duration<double, std::micro> took = Clock::now() - written;
        microseconds.push_back(took.count());
        state.SetIterationTime(took.count() / 1e6);
        // A frame that took longer than the beat starts the next beat afresh, rather than a burst.
        beat = std::max(beat, Clock::now() - framePeriod);
    }
    state.counters["p50_us"] = bench::percentile(microseconds, 0.50);
    state.counters["p99_us"] = bench::percentile(microseconds, 0.99);
}

// A part that did not come up, or a chain that did not deliver, is the benchmark's error.
void measure(benchmark::State& state, const std::function<void()>& body)
{
    try {
        platform::resetDesktop();
        platform::setClockMode(platform::ClockMode::Real);
        body();
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
    platform::resetDesktop();
}

void FrameToKeyOnX11(benchmark::State& state)
{
    measure(state, [&] {
        bench::RecordingXvfb real;
        std::string error;
        if (!real.start(viewerClass, error))
            throw std::runtime_error(error);
        measureFramesToKeys(state, [&] { return real.nextKeyPress(); });
    });
}

void FrameToKeyOnWayland(benchmark::State& state)
{
    measure(state, [&] {
        bench::RecordingSway real;
        std::string error;
        if (!real.start(viewerClass, error))
            throw std::runtime_error(error);
        measureFramesToKeys(state, [&] { return real.nextLine("key Next down"); });
    });
}

BENCHMARK(FrameToKeyOnX11)->UseManualTime()->Iterations(frames)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameToKeyOnWayland)->UseManualTime()->Iterations(frames)->Unit(benchmark::kMicrosecond);

std::vector<bench::Figure> chainFigures(const bench::FigureReporter& times)
{
    using bench::Figure;
    return {
        {"controller frame to key at the X client, p50", times.counter("FrameToKeyOnX11", "p50_us"), "us"},
        {"controller frame to key at the X client, p99", times.counter("FrameToKeyOnX11", "p99_us"), "us",
         Figure::Bound::AtMost, 1000},
        {"controller frame to key at the Wayland client, p50", times.counter("FrameToKeyOnWayland", "p50_us"), "us"},
        {"controller frame to key at the Wayland client, p99", times.counter("FrameToKeyOnWayland", "p99_us"), "us",
         Figure::Bound::AtMost, 1000},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndReport(argc, argv, chainFigures);
}
