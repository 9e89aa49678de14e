#pragma once
// The launcher's choice of a driver for a real controller, instead of the substitute one: the evdev
// driver ("evdev", "evdev:PATH") or the replay of a recording ("replay:FILE"), with its axis mapping;
// and the request to record a device (--record-device PATH FILE).

#include "platform/errors/Expected.h"

#include "drivers/evdev/AxisMapping.h"

#include <optional>
#include <string>

struct DeviceDriverChoice {
    enum class Kind { Evdev, Replay };
    Kind kind = Kind::Evdev;
    std::optional<std::string> path;  // evdev: the device node (none: the first six-axis device); replay: the file
};

struct DeviceRecordingRequest {
    std::string devicePath;
    std::string recordingPath;
};

// Understands "evdev", "evdev:PATH" and "replay:FILE"; any other value, which is not a device driver's,
// gives none. A failure saying what is wrong for an empty PATH or FILE.
platform::Expected<std::optional<DeviceDriverChoice>> parseDeviceDriverChoice(const std::string& text);
