#pragma once
// A recording of an input device in the text format of evemu-record: the device's description, then its
// events with their times. Read with libevemu.

#include "drivers/evdev/DeviceDescription.h"
#include "platform/errors/Expected.h"

#include <linux/input.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drivers {

struct RecordedEvent {
    std::int64_t microseconds = 0;  // after the recording's first event
    input_event event{};
};

struct Recording {
    DeviceDescription description;
    std::vector<RecordedEvent> events;  // in the order recorded; times never go back
};

// The recording in the file at `path`; a failure saying what is wrong when the file cannot be read,
// holds no device description, has a malformed event line or describes no six-axis device.
platform::Expected<Recording> readRecording(const std::string& path);

}  // namespace drivers
