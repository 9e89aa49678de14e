// The Wayland desktop under a headless sway of its own: how long a routed motion event takes to reach
// the toplevel in front as a key, seen by our recording client (tests/wayland/client), and how many
// round trips to the compositor it costs. Routing one event asks for the window in front, its class and
// its title (to find the handler that claims it); the handler then posts a key down and up to it.
//
// The recording client writes its key lines into a pipe (a FIFO) that we read, so the time measured
// ends when the client has the key in hand.

#include "bench/support/Goals.h"
#include "bench/support/RoutedKeyMeasure.h"
#include "platform/wayland/WaylandDesktop.h"
#include "platform/window/ForeignWindows.h"
#include "platform/window/Window.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/session/HeadlessSway.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int eventWaitLimit = 2000;  // milliseconds

// sway, the recording client's toplevel in front, and our Wayland desktop installed.
class RealKeyDesktop {
public:
    bool start(std::string& error)
    {
        std::filesystem::permissions(folder.path(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        sway = realtest::HeadlessSway::start(folder / "sway", "", error);
        if (!sway)
            return false;
        sway->enter();
        const auto keys = folder / "sway" / "keys";
        mkfifo(keys.c_str(), 0600);
        sway->user().giveTo(keys);
        // Opened before the client opens it for writing, so that neither waits for the other.
        pipe = open(keys.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        client =
            sway->run({sway->share(ORBIDESK_RECORDING_CLIENT).string(), "org.orbidesk.Bench", "Bench", keys.string()},
                      folder / "sway" / "client.txt");
        if (pipe < 0 || !client || !nextLine("ready")) {
            error = "the recording client did not show";
            return false;
        }
        platform::wayland::WaylandDesktop::Failure failure{};
        desktop = platform::wayland::WaylandDesktop::open(nullptr, failure, error);
        if (!desktop)
            return false;
        platform::installForeignWindows(desktop.get());
        // The client is the only toplevel, in front; its keyboard focus comes once our keyboard exists.
        const auto deadline = Clock::now() + 10s;
        while (!(handle = GetForegroundWindow()) && Clock::now() < deadline)
            desktop->poll(100ms);
        return handle && nextLine("focus in");
    }

    ~RealKeyDesktop()
    {
        platform::installForeignWindows(nullptr);
        desktop.reset();
        client.reset();
        if (pipe >= 0)
            close(pipe);
    }

    // Waits for the client's next line that starts with `start`; false when none came in time.
    bool nextLine(const std::string& start)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(eventWaitLimit);
        for (;;) {
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (line.starts_with(start))
                    return true;
            }
            if (Clock::now() >= deadline)
                return false;
            pollfd readable{pipe, POLLIN, 0};
            poll(&readable, 1, eventWaitLimit);
            char buffer[4096];
            const ssize_t got = read(pipe, buffer, sizeof buffer);
            if (got > 0)
                pending.append(buffer, static_cast<std::size_t>(got));
        }
    }

    TemporaryDirectory folder;
    std::unique_ptr<realtest::HeadlessSway> sway;
    std::unique_ptr<realtest::UserProcess> client;
    int pipe = -1;
    std::string pending;
    std::unique_ptr<platform::wayland::WaylandDesktop> desktop;
    HWND handle = nullptr;
};

void RoutedMotionToKeyEvent(benchmark::State& state)
{
    RealKeyDesktop real;
    std::string error;
    if (!real.start(error)) {
        state.SkipWithError(error.empty() ? "the recording toplevel did not come to the front" : error.c_str());
        return;
    }
    bench::measureRoutedKeys(
        state, real.handle, [&] { return real.desktop->roundTrips(); }, [&] { return real.nextLine("key Next down"); });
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
