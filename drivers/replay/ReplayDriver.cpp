#include "drivers/replay/ReplayDriver.h"

#include "platform/time/Clock.h"

#include <algorithm>
#include <limits>

namespace drivers {

namespace {

constexpr UINT_PTR playTimer = 1;
constexpr UINT_PTR idleTimer = 2;
constexpr std::int64_t longestTimer = std::numeric_limits<std::int32_t>::max();

}  // namespace

platform::Expected<std::unique_ptr<ReplayDriver>>
ReplayDriver::open(const std::string& path, const TranslationSettings& settings, std::chrono::milliseconds idlePeriod)
{
    platform::Expected<Recording> recording = readRecording(path);
    if (!recording)
        return platform::failure(std::move(recording.error()));
    return std::unique_ptr<ReplayDriver>(new ReplayDriver(std::move(*recording), settings, idlePeriod));
}

ReplayDriver::ReplayDriver(Recording recording, const TranslationSettings& settings,
                           std::chrono::milliseconds idlePeriod)
    : recording_(std::move(recording)), translator_(recording_.description, settings), idlePeriod_(idlePeriod)
{
    // Before the program asks for events there is nowhere to post them: the recording waits for that.
    contract_.observeFocus([this](HWND) { begin(); });
    contract_.onTimer([this](UINT_PTR timer) { onTimer(timer); });
}

void ReplayDriver::begin()
{
    if (startedAt_)
        return;
    // The recording starts a moment later, never inside the focus command: on the virtual clock that is
    // when time first moves, so whatever the program and a script do before then comes first.
    startedAt_ = platform::now() + 1;
    contract_.startTimer(playTimer, 1);
}

void ReplayDriver::onTimer(UINT_PTR timer)
{
    if (timer == playTimer) {
        playDue();
        return;
    }
    contract_.stopTimer(idleTimer);
    post(finished() ? translator_.letGo() : DriverOutput{{}, translator_.idle()});
}

// Plays every event whose moment has come, as one read of the device would take them, and sets the
// timer for the next one.
void ReplayDriver::playDue()
{
    const std::int64_t elapsed =
        (static_cast<std::int64_t>(platform::now()) - static_cast<std::int64_t>(*startedAt_)) * 1000;
    const std::size_t first = next_;
    while (next_ < recording_.events.size() && recording_.events[next_].microseconds <= elapsed)
        translator_.take(recording_.events[next_++].event);
    if (next_ != first) {
        post(translator_.takeOutput());
        contract_.startTimer(idleTimer, static_cast<unsigned>(idlePeriod_.count()));
    }
    if (finished()) {
        contract_.stopTimer(playTimer);
        return;
    }
    // A wait longer than a timer takes is made in steps: each time the timer comes, nothing is due yet.
    const std::int64_t wait = (recording_.events[next_].microseconds - elapsed + 999) / 1000;
    contract_.startTimer(playTimer, static_cast<unsigned>(std::min<std::int64_t>(wait, longestTimer)));
}

void ReplayDriver::post(const DriverOutput& output)
{
    for (const ButtonChange& change : output.buttons)
        contract_.postButton(change.button, change.pressed);
    if (output.motion)
        contract_.postMotion(*output.motion);
}

}  // namespace drivers
