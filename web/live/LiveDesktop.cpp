/*
 * Runs a timer on a hidden window whose ticks post the held cap's motion, settle pending actions
 * and publish a snapshot of the desktop. Cap changes, actions and trace lines go through
 * becomeBusy, which shortens the timer's period; tick counts the busy time down and lengthens it
 * again. The window finds its object through its user data and the trace's subscriber finds it
 * through a shared tail, so the destructor cuts both links.
 */
#include "web/live/LiveDesktop.h"

#include "desktop/driver/SubstituteDriver.h"
#include "platform/time/Timer.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <algorithm>

namespace web {

namespace {

constexpr const char* windowClassName = "OrbideskFrontEndPump";
constexpr UINT_PTR tickTimer = 1;

}  // namespace

LiveDesktop::LiveDesktop(desktop::SubstituteDriver& driver, desktop::Trace& trace, DesktopReader& reader,
                         SnapshotBoard& board)
    : driver(driver), reader(reader), board(board)
{
    // A weak pointer, so the subscriber does not keep the tail alive: a trace line after this
    // object has gone finds nothing to lock and is dropped.
    std::weak_ptr<TraceTail> tail = traceTail;
    trace.subscribe([tail](const std::string& line) {
        const auto kept = tail.lock();
        if (!kept)
            return;
        // Numbers start at 1 and go on rising as old lines drop off: after 301 lines the deque
        // holds 2 to 301.
        kept->lines.push_back({++kept->written, line});
        if (kept->lines.size() > traceLinesKept)
            kept->lines.pop_front();
        // Something happens on the desktop (a device moves, a program reacts): the page follows closely.
        if (kept->owner)
            kept->owner->becomeBusy();
    });
    traceTail->owner = this;

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.lpszClassName = windowClassName;
    RegisterClassA(&windowClass);  // already there from an earlier front end: that is fine
    window = CreateWindowExA(0, windowClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr),
                             this);
    if (window)
        SetTimer(window, tickTimer, restingTickMilliseconds, nullptr);
}

LiveDesktop::~LiveDesktop()
{
    traceTail->owner = nullptr;
    if (window) {
        KillTimer(window, tickTimer);
        // Cleared before DestroyWindow, so the messages it sends no longer lead to this object.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

LRESULT CALLBACK LiveDesktop::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // The object arrives with the creation message; until it is stored, self below is null.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<LiveDesktop*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_TIMER && wParam == tickTimer && self) {
        self->tick();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

namespace {

bool isHeld(const std::array<int, 6>& values)
{
    return std::any_of(values.begin(), values.end(), [](int value) { return value != 0; });
}

}  // namespace

void LiveDesktop::holdCap(const std::array<int, 6>& values)
{
    // Worked out before capValues is overwritten, so zeros that follow zeros post nothing.
    const bool letGo = isHeld(capValues) && !isHeld(values);
    capValues = values;
    ticksSinceCapConfirmed = 0;
    becomeBusy();
    // A device reports the cap at rest once when it is let go, so whatever lit up goes out.
    if (letGo && driver.postMotion(capValues))
        ++motionEventsSent;
}

void LiveDesktop::tick()
{
    // Inside a modal window's loop: the actions that opened it are done as far as the page is concerned.
    for (const auto& pending : performing)
        answer(*pending, {});
    // Ticks 1 to 50 without a new holdCap post motion; the 51st lets the cap go, about a second at
    // 20 ms.
    if (isHeld(capValues) && ++ticksSinceCapConfirmed > ticksUntilCapReleased)
        holdCap({});
    else if (isHeld(capValues) && driver.postMotion(capValues))
        ++motionEventsSent;
    if (busyTicksLeft > 0)
        --busyTicksLeft;
    else if (!isHeld(capValues) && fastTicks && window) {
        fastTicks = false;
        SetTimer(window, tickTimer, restingTickMilliseconds, nullptr);
    }
    publishNow();
}

void LiveDesktop::becomeBusy()
{
    busyTicksLeft = busyTicksAfterAction;
    // Set only when going from slow to fast: setting it again restarts the period, and a run of
    // trace lines could hold off every tick.
    if (!fastTicks && window) {
        fastTicks = true;
        SetTimer(window, tickTimer, tickMilliseconds, nullptr);
    }
}

void LiveDesktop::perform(const UserAction& action, ActionTargets& targets, ActionOutcome outcome)
{
    auto pending = std::make_shared<PendingAnswer>();
    pending->outcome = std::move(outcome);
    performing.push_back(pending);
    // Ticks come soon also inside a modal window the action opens, which answer it.
    becomeBusy();
    const std::string refusal = performUserAction(action, targets);
    // By then a tick in a modal loop may have answered it, and answer drops the second call.
    std::erase(performing, pending);
    answer(*pending, refusal);
    becomeBusy();
    publishNow();
}

void LiveDesktop::answer(PendingAnswer& pending, const std::string& refusal)
{
    if (pending.answered)
        return;
    pending.answered = true;
    if (pending.outcome)
        pending.outcome(refusal);
}

void LiveDesktop::publishNow()
{
    Snapshot snapshot = reader.read();
    snapshot.capValues = capValues;
    snapshot.motionEventsSent = motionEventsSent;
    snapshot.trace.assign(traceTail->lines.begin(), traceTail->lines.end());
    board.publish(std::move(snapshot));
}

}  // namespace web
