#pragma once
// The seam over the kernel's input device nodes: the driver finds, opens, reads and watches devices only
// through these interfaces. LinuxInputNodes is the real one (libevdev, libudev); tests fill their own.

#include "drivers/evdev/DeviceDescription.h"

#include <linux/input.h>

#include <memory>
#include <string>
#include <vector>

namespace drivers {

class InputDevice {
public:
    virtual ~InputDevice() = default;
    virtual const DeviceDescription& description() const = 0;
    // What to wait on (poll) for events.
    virtual int descriptor() const = 0;
    // Appends every event waiting now, without blocking. False when the device is gone (unplugged).
    virtual bool readPending(std::vector<input_event>& events) = 0;
    // True when another program holds the device exclusively (EVIOCGRAB), so that nothing reaches us.
    virtual bool heldByAnotherProgram() = 0;
};

struct OpenedNode {
    std::unique_ptr<InputDevice> device;
    int error = 0;  // errno when there is no device: EACCES, ENOENT, ENOTTY (not an input device)...
};

// Tells which device nodes appeared since it was made.
class HotplugMonitor {
public:
    virtual ~HotplugMonitor() = default;
    virtual int descriptor() const = 0;
    // The nodes added since the last call, as paths; empty when none.
    virtual std::vector<std::string> takeAddedNodes() = 0;
};

class InputNodes {
public:
    virtual ~InputNodes() = default;
    // The event nodes there are now (/dev/input/event*), in the kernel's order.
    virtual std::vector<std::string> eventNodes() = 0;
    virtual OpenedNode open(const std::string& path) = 0;
    // Null when devices cannot be watched; the driver then cannot reconnect.
    virtual std::unique_ptr<HotplugMonitor> watch() = 0;
};

}  // namespace drivers
