#pragma once
// One open input device read with libevdev, which also resynchronises after the kernel dropped events.

#include "drivers/evdev/InputNodes.h"

struct libevdev;

namespace drivers {

class LibevdevDevice : public InputDevice {
public:
    // Takes `descriptor`, open on an event node. Null, with the descriptor closed and `error` set, when
    // libevdev cannot read it.
    static std::unique_ptr<LibevdevDevice> adopt(int descriptor, int& error);
    ~LibevdevDevice() override;

    const DeviceDescription& description() const override { return description_; }
    int descriptor() const override { return descriptor_; }
    bool readPending(std::vector<input_event>& events) override;
    // Finds out by grabbing the device and, when that works, letting it go at once.
    bool heldByAnotherProgram() override;

private:
    LibevdevDevice(int descriptor, libevdev* device);

    int descriptor_;
    libevdev* device_;
    DeviceDescription description_;
};

}  // namespace drivers
