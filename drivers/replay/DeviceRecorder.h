#pragma once
// Records an input device in the text format of evemu-record (with libevemu): its description, then
// every event with its time, until told to stop or the device goes away. What a user attaches to a bug
// report, and what --driver replay: plays.

#include "platform/errors/Expected.h"
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

namespace drivers {

// What the recorder reads: a device's description, written in the recording format, and its events.
// Behind an interface so that the recorder can be run on a device a test makes.
class RecordableDevice {
public:
    virtual ~RecordableDevice() = default;
    virtual std::string name() const = 0;
    // False when the description cannot be written.
    virtual bool writeDescription(FILE* file) const = 0;
    // Where the device's events (struct input_event) are read from; it does not block. A read that
    // ends (0) or fails otherwise than with EAGAIN or EINTR means the device is gone.
    virtual int descriptor() const = 0;
};

// Opens the input device node `path` for recording; a failure saying why (permission, not there, not
// an input device) when it cannot be recorded.
platform::Expected<std::unique_ptr<RecordableDevice>> openRecordableDevice(const std::string& path);

// Records `device` (found at `devicePath`, which the progress line names) into the file
// `recordingPath` until `stopDescriptor` becomes readable (a signal descriptor, an eventfd) or the
// device is gone; what was read is in the file either way. The stop descriptor is only waited on, never
// read. A failure saying why when the file cannot be written or completed. `progress` hears one line
// when recording starts.
platform::Expected<void> recordDevice(const RecordableDevice& device, const std::string& devicePath,
                                      const std::string& recordingPath, int stopDescriptor, std::ostream& progress);

}  // namespace drivers
