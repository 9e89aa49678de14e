#pragma once
// Records an input device in the text format of evemu-record (with libevemu): its description, then
// every event with its time, until told to stop or the device goes away. What a user attaches to a bug
// report, and what --driver replay: plays.

#include <ostream>
#include <string>

namespace drivers {

// Records the device node `devicePath` into the file `recordingPath` until `stopDescriptor` becomes
// readable (a signal descriptor, an eventfd) or the device is unplugged; what was read is in the file
// either way. False, with `error` saying why (permission, not an input device, the file cannot be
// written), when nothing could be recorded or the file could not be completed. `progress` hears one
// line when recording starts.
bool recordDevice(const std::string& devicePath, const std::string& recordingPath, int stopDescriptor,
                  std::ostream& progress, std::string& error);

}  // namespace drivers
