#pragma once
// Plays a recording as if its device were plugged in: serves the driver contract and posts what the
// recorded events give, each at its recorded moment after the program first asked for events. The
// moments are on the desktop clock, so on the virtual clock the recording plays while a script waits.
// After the last event the cap counts as let go.

#include "drivers/contract/DriverContract.h"
#include "drivers/evdev/FrameTranslator.h"
#include "drivers/replay/Recording.h"
#include "platform/errors/Expected.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace drivers {

class ReplayDriver {
public:
    // A failure saying why when the recording cannot be read (see readRecording).
    static platform::Expected<std::unique_ptr<ReplayDriver>>
    open(const std::string& path, const TranslationSettings& settings, std::chrono::milliseconds idlePeriod);
    ReplayDriver(const ReplayDriver&) = delete;
    ReplayDriver& operator=(const ReplayDriver&) = delete;

    HWND window() const { return contract_.window(); }
    // True once every recorded event has been played.
    bool finished() const { return next_ == recording_.events.size(); }

private:
    ReplayDriver(Recording recording, const TranslationSettings& settings, std::chrono::milliseconds idlePeriod);

    void begin();
    void onTimer(UINT_PTR timer);
    void playDue();
    void post(const DriverOutput& output);

    DriverContract contract_{DriverContract::Service::Working};
    Recording recording_;
    FrameTranslator translator_;
    std::chrono::milliseconds idlePeriod_;
    std::size_t next_ = 0;
    std::optional<std::uint64_t> startedAt_;  // desktop clock, milliseconds
};

}  // namespace drivers
