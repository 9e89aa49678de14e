#pragma once
// One controller read through the kernel's evdev interface, from its start to the program's end: it
// finds the device, turns what it reads into the driver's messages, notices when the device is
// unplugged and takes up a matching one when it is plugged in again; lost events (SYN_DROPPED) are
// reported once per burst. It does its work in steps (serviceOnce), so that a reader thread runs it
// and a test can step it.

#include "drivers/contract/DriverContract.h"
#include "drivers/evdev/FrameTranslator.h"
#include "drivers/evdev/InputNodes.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace drivers {

struct EvdevSettings {
    TranslationSettings translation;
    // A relative device that sends no frame for this long has been let go.
    std::chrono::milliseconds idlePeriod{100};
};

class EvdevSession {
public:
    // Takes one line for the error output.
    using Reporter = std::function<void(const std::string& line)>;

    // Finds the controller (`path`, or the first six-axis device). None when there is none to use,
    // after saying on `report` which devices were looked at and what the user can do about them.
    static std::unique_ptr<EvdevSession> start(InputNodes& nodes, std::optional<std::string> path,
                                               EvdevSettings settings, Reporter report);

    // Where the driver's messages go from now on.
    void attach(DriverContract& contract) { contract_ = &contract; }

    // Waits up to `timeout` for the device, the hot-plug monitor or `wakeDescriptor` (-1: none), then
    // handles what came: posts motion and buttons, rest after the idle period, notices an unplugged
    // device, takes up a plugged-in one.
    void serviceOnce(std::chrono::milliseconds timeout, int wakeDescriptor = -1);

    bool connected() const { return device_ != nullptr; }
    const std::string& devicePath() const { return devicePath_; }

private:
    EvdevSession(InputNodes& nodes, std::optional<std::string> path, EvdevSettings settings, Reporter report);

    void take(std::unique_ptr<InputDevice> device, std::string path);
    void readDevice();
    void deviceGone();
    void reconnect();
    void post(const DriverOutput& output);
    std::chrono::milliseconds untilIdle() const;

    InputNodes& nodes_;
    std::optional<std::string> requestedPath_;
    EvdevSettings settings_;
    Reporter report_;
    DriverContract* contract_ = nullptr;
    std::unique_ptr<HotplugMonitor> monitor_;
    std::unique_ptr<InputDevice> device_;
    std::string devicePath_;
    std::optional<FrameTranslator> translator_;
    std::vector<input_event> events_;
    std::chrono::steady_clock::time_point lastFrame_;
    bool idleAhead_ = false;     // events came since the device last went quiet
    bool losingEvents_ = false;  // the last read lost events: a burst of losses is reported once
};

}  // namespace drivers
