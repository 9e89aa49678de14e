#pragma once
// Opening an input device node, and saying plainly what a path is when it is not one: a user who names
// /dev/null, a folder or a file with --driver evdev:PATH or --record-device hears that, not the
// kernel's "Inappropriate ioctl for device".

#include "platform/files/UniqueFd.h"

#include <string>

namespace drivers {

// Opens `path` read-only and without blocking. Nothing, with `error` set to errno, when it cannot be
// opened; nothing with ENOTTY when it is not a character device (no input device is anything else).
platform::UniqueFd openEventNode(const std::string& path, int& error);

// What is at `path`, for a message: "a folder", "a regular file", "a named pipe", "a socket", "a
// device", "a block device", "nothing" or "something else".
std::string kindOfFile(const std::string& path);

// "PATH is not an input device (it is a folder)".
std::string notAnInputDevice(const std::string& path);

}  // namespace drivers
