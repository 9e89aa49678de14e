// The real desktop under Xvfb: how long a routed motion event takes to reach the window in front as a
// key event, seen by an X client of ours that records its events, and how many round trips to the
// server it costs. Routing one event asks for the window in front, its class and its title (to find the
// handler that claims it); the handler then posts a key down and up to that window.

#include "bench/support/Goals.h"
#include "bench/support/RoutedKeyMeasure.h"
#include "platform/window/ForeignWindows.h"
#include "platform/window/Window.h"
#include "platform/x11/X11Desktop.h"
#include "tests/support/session/RealSession.h"

#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int eventWaitLimit = 2000;  // milliseconds

// Xvfb, a recording client's window in front, and our X11 desktop installed.
class RealKeyDesktop {
public:
    bool start(std::string& error)
    {
        server = realtest::XvfbServer::start(error);
        if (!server)
            return false;
        recorder = XOpenDisplay(server->display().c_str());
        if (!recorder) {
            error = "the recording client cannot connect";
            return false;
        }
        const ::Window root = DefaultRootWindow(recorder);
        window = XCreateSimpleWindow(recorder, root, 0, 0, 200, 200, 0, 0, 0);
        XStoreName(recorder, window, "Recorder");
        XSelectInput(recorder, window, KeyPressMask | StructureNotifyMask);
        XMapRaised(recorder, window);
        for (XEvent event; XNextEvent(recorder, &event) == 0 && event.type != MapNotify;) {
        }
        desktop = platform::x11::X11Desktop::open(server->display().c_str(), error);
        if (!desktop)
            return false;
        platform::installForeignWindows(desktop.get());
        handle = platform::foreignHandle(static_cast<std::uint32_t>(window));
        return SetForegroundWindow(handle) &&
               desktop->waitUntilInFront(handle, std::chrono::milliseconds(eventWaitLimit));
    }

    ~RealKeyDesktop()
    {
        platform::installForeignWindows(nullptr);
        desktop.reset();
        if (recorder)
            XCloseDisplay(recorder);
    }

    // Waits for the recording client's next key press; false when none came in time.
    bool nextKeyPress()
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(eventWaitLimit);
        while (Clock::now() < deadline) {
            while (XPending(recorder) > 0) {
                XEvent event;
                XNextEvent(recorder, &event);
                if (event.type == KeyPress)
                    return true;
            }
            pollfd readable{ConnectionNumber(recorder), POLLIN, 0};
            poll(&readable, 1, eventWaitLimit);
        }
        return false;
    }

    std::unique_ptr<realtest::XvfbServer> server;
    Display* recorder = nullptr;
    ::Window window = 0;
    std::unique_ptr<platform::x11::X11Desktop> desktop;
    HWND handle = nullptr;
};

void RoutedMotionToKeyEvent(benchmark::State& state)
{
    RealKeyDesktop real;
    std::string error;
    if (!real.start(error)) {
        state.SkipWithError(error.empty() ? "the recording window did not come to the front" : error.c_str());
        return;
    }
    bench::measureRoutedKeys(
        state, real.handle, [&] { return real.desktop->roundTrips(); }, [&] { return real.nextKeyPress(); });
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
