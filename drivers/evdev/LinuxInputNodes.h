#pragma once
// The real input device nodes: /dev/input/event*, read with libevdev, watched with libudev.

#include "drivers/evdev/InputNodes.h"

namespace drivers {

class LinuxInputNodes : public InputNodes {
public:
    std::vector<std::string> eventNodes() override;
    // Opens read-only and without blocking; the error of open(2), or ENOTTY when the path is no
    // character device or no input device libevdev can read.
    OpenedNode open(const std::string& path) override;
    // Null when the udev monitor cannot be made (no udev, no netlink).
    std::unique_ptr<HotplugMonitor> watch() override;
};

}  // namespace drivers
