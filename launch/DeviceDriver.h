#pragma once
// The driver for a real controller that the launcher starts beside the program, when one was chosen:
// the evdev driver or the replay of a recording. It serves the driver contract in the substitute
// driver's place for as long as it lives.

#include "drivers/evdev/EvdevDriver.h"
#include "drivers/replay/DeviceRecorder.h"
#include "drivers/replay/ReplayDriver.h"
#include "launch/LaunchOptions.h"

#include <functional>
#include <memory>
#include <ostream>

class DeviceDriver {
public:
    // Starts the driver `options` name, if any. Without a usable device the evdev driver is not started,
    // after its reasons went to `errors` ("orbidesk: ..." lines): the program then finds no driver. False,
    // with the reason on `errors`, only when a recording cannot be played.
    bool start(const LaunchOptions& options, std::ostream& errors);

    // Null when no driver of this kind runs.
    HWND window() const;

private:
    std::unique_ptr<drivers::EvdevDriver> evdev_;
    std::unique_ptr<drivers::ReplayDriver> replay_;
};

using RecordableDeviceOpener =
    std::function<platform::Expected<std::unique_ptr<drivers::RecordableDevice>>(const std::string& path)>;

// The launcher's --record-device: records the device `open` gives for the request's path until a
// termination signal (SIGINT, SIGTERM, SIGHUP) or until the device goes away. The exit code: 0 when the
// recording is complete ("Recorded into FILE." on `out`), 1 after the reason went to `errors`.
int recordInputDevice(const DeviceRecordingRequest& request, std::ostream& out, std::ostream& errors,
                      const RecordableDeviceOpener& open = drivers::openRecordableDevice);
