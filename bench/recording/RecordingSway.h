#pragma once
// The Wayland desktop under a headless sway of its own for the benchmarks: the tests' recording client
// (tests/wayland/client) as the one toplevel, in front, and our Wayland desktop installed as the
// platform's other applications. The client writes its key lines into a pipe (a FIFO) that we read, so
// a wait for a key ends when the client has the key in hand.

#include "platform/wayland/WaylandDesktop.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/session/HeadlessSway.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bench {

class RecordingSway {
public:
    static constexpr int eventWaitLimit = 2000;  // milliseconds

    RecordingSway() = default;
    RecordingSway(const RecordingSway&) = delete;
    RecordingSway& operator=(const RecordingSway&) = delete;
    ~RecordingSway();

    // Starts sway and the recording client with `appId`, opens our desktop and waits until the client
    // is in front with the keyboard focus. False with `error` when a part did not come up.
    bool start(const std::string& appId, std::string& error);
    // Waits for the client's next line that starts with `start`; false when none came in time.
    bool nextLine(const std::string& start);
    std::uint64_t roundTrips() const { return desktop->roundTrips(); }

    HWND handle = nullptr;

private:
    TemporaryDirectory folder;
    std::unique_ptr<realtest::HeadlessSway> sway;
    std::unique_ptr<realtest::UserProcess> client;
    int pipe = -1;
    std::string pending;
    std::unique_ptr<platform::wayland::WaylandDesktop> desktop;
};

}  // namespace bench
