#pragma once
// The user-interface thread's side of the front end. While the person is busy (the cap held, an action
// or a trace line moments ago, whose posted consequences follow) a hidden window's timer ticks every
// 20 ms: with the cap held it has the substitute driver post motion on every tick (50 events a second,
// as a device does), and when the cap is let go it posts one motion at rest, as a device does; the
// desktop is read on every tick. At rest the timer ticks only every 250 ms, to read the desktop, which
// keeps an idle program idle. It publishes a snapshot right after each action; the board passes a
// snapshot on only when something changed. It keeps the latest trace lines. Construct, use and destroy
// it on the user-interface thread.

#include "desktop/Trace.h"
#include "platform/Types.h"
#include "web/actions/UserAction.h"
#include "web/live/DesktopReader.h"
#include "web/snapshot/SnapshotBoard.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace desktop {
class SubstituteDriver;
}

namespace web {

class LiveDesktop {
public:
    static constexpr unsigned tickMilliseconds = 20;
    static constexpr unsigned restingTickMilliseconds = 250;
    // For half a second after an action or a trace line, the desktop is read on every tick.
    static constexpr unsigned busyTicksAfterAction = 25;
    // A held cap that the page stops confirming (it went away) springs back after this many ticks.
    static constexpr unsigned ticksUntilCapReleased = 50;
    static constexpr std::size_t traceLinesKept = 300;

    LiveDesktop(desktop::SubstituteDriver& driver, desktop::Trace& trace, DesktopReader& reader, SnapshotBoard& board);
    ~LiveDesktop();
    LiveDesktop(const LiveDesktop&) = delete;
    LiveDesktop& operator=(const LiveDesktop&) = delete;

    // The cap as the person holds it now; all zeros lets it spring back. Values are clamped to the
    // axes' ranges when posted.
    void holdCap(const std::array<int, 6>& values);
    // Reads and publishes at once (also done on every tick).
    void publishNow();

    using ActionOutcome = std::function<void(std::string refusal)>;
    // Performs a person's action and answers `outcome` with why it was refused, or with nothing when it
    // was done. An action that opens a modal window (a click on ">") only returns when that window
    // closes; it is answered as done at the first tick inside the window's loop, so the page can go on.
    void perform(const UserAction& action, ActionTargets& targets, ActionOutcome outcome);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void tick();
    // Ticks every 20 ms from now on, for a while at least.
    void becomeBusy();

    struct PendingAnswer {
        ActionOutcome outcome;
        bool answered = false;
    };
    static void answer(PendingAnswer& pending, const std::string& refusal);

    desktop::SubstituteDriver& driver;
    DesktopReader& reader;
    SnapshotBoard& board;
    // Shared with the trace's subscriber, which outlives this object inside the trace.
    struct TraceTail {
        std::deque<TraceLine> lines;
        std::uint64_t written = 0;
        LiveDesktop* owner = nullptr;  // null once it is gone
    };
    std::shared_ptr<TraceTail> traceTail = std::make_shared<TraceTail>();
    std::array<int, 6> capValues{};
    unsigned ticksSinceCapConfirmed = 0;
    unsigned busyTicksLeft = 0;
    bool fastTicks = false;
    std::uint64_t motionEventsSent = 0;
    // Actions still being performed, innermost last.
    std::vector<std::shared_ptr<PendingAnswer>> performing;
    HWND window = nullptr;
};

}  // namespace web
