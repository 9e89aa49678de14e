#pragma once
// The real desktop under an Xvfb of its own for the benchmarks: a window of an X client of ours that
// records its key presses, in front, and our X11 desktop installed as the platform's other applications.
// No window manager runs, as none is needed to give a window the focus.

#include "platform/Types.h"
#include "tests/support/session/RealSession.h"

#include <cstdint>
#include <memory>
#include <string>

// Without Xlib's header, whose macros (None, Bool...) would clash with the benchmarks' names.
typedef struct _XDisplay Display;
namespace platform::x11 {
class X11Desktop;
}

namespace bench {

class RecordingXvfb {
public:
    static constexpr int eventWaitLimit = 2000;  // milliseconds

    RecordingXvfb();
    RecordingXvfb(const RecordingXvfb&) = delete;
    RecordingXvfb& operator=(const RecordingXvfb&) = delete;
    ~RecordingXvfb();

    // Starts the server, shows the recording window with `className` as its class and brings it to the
    // front. False with `error` when a part did not come up.
    bool start(const std::string& className, std::string& error);
    // Waits for the recording client's next key press; false when none came in time.
    bool nextKeyPress();
    std::uint64_t roundTrips() const;

    HWND handle = nullptr;

private:
    std::unique_ptr<realtest::XvfbServer> server;
    Display* recorder = nullptr;
    std::unique_ptr<platform::x11::X11Desktop> desktop;
};

}  // namespace bench
