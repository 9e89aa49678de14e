#pragma once
// The user-interface thread's side of the front end. A hidden window's timer ticks every 20 ms: while
// the person holds the cap it has the substitute driver post motion on every tick (50 events a second,
// as a device does), and every few ticks it reads the desktop and publishes the snapshot. It also keeps
// the latest trace lines. Construct, use and destroy it on the user-interface thread.

#include "desktop/Trace.h"
#include "platform/Types.h"
#include "web/live/DesktopReader.h"
#include "web/snapshot/SnapshotBoard.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

namespace desktop {
class SubstituteDriver;
}

namespace web {

class LiveDesktop {
public:
    static constexpr unsigned tickMilliseconds = 20;
    static constexpr unsigned ticksPerSnapshot = 5;
    // A held cap that the page stops confirming (it went away) springs back after this many ticks.
    static constexpr unsigned ticksUntilCapReleased = 50;
    static constexpr std::size_t traceLinesKept = 300;

    LiveDesktop(desktop::SubstituteDriver& driver, desktop::Trace& trace, DesktopReader& reader,
                SnapshotBoard& board);
    ~LiveDesktop();
    LiveDesktop(const LiveDesktop&) = delete;
    LiveDesktop& operator=(const LiveDesktop&) = delete;

    // The cap as the person holds it now; all zeros lets it spring back. Values are clamped to the
    // axes' ranges when posted.
    void holdCap(const std::array<int, 6>& values);
    // Reads and publishes at once (also done every few ticks).
    void publishNow();

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void tick();

    desktop::SubstituteDriver& driver;
    DesktopReader& reader;
    SnapshotBoard& board;
    // Shared with the trace's subscriber, which outlives this object inside the trace.
    struct TraceTail {
        std::deque<TraceLine> lines;
        std::uint64_t written = 0;
    };
    std::shared_ptr<TraceTail> traceTail = std::make_shared<TraceTail>();
    std::array<int, 6> capValues{};
    unsigned ticksSinceCapConfirmed = 0;
    std::uint64_t motionEventsSent = 0;
    unsigned ticksSinceSnapshot = 0;
    HWND window = nullptr;
};

}  // namespace web
