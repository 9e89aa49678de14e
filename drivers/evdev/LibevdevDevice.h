#pragma once
// One open input device read with libevdev, which also resynchronises after the kernel dropped events.

#include "drivers/evdev/InputNodes.h"
#include "platform/files/UniqueFd.h"
#include "platform/files/UniqueHandle.h"

struct libevdev;

namespace drivers {

// libevdev_free, for the header that does not include libevdev.
void freeLibevdev(libevdev* device);

class LibevdevDevice : public InputDevice {
public:
    // Takes `descriptor`, open on an event node. Null, with the descriptor closed and `error` set, when
    // libevdev cannot read it.
    static std::unique_ptr<LibevdevDevice> adopt(platform::UniqueFd descriptor, int& error);
    ~LibevdevDevice() override;

    const DeviceDescription& description() const override { return description_; }
    int descriptor() const override { return descriptor_.get(); }
    bool readPending(std::vector<input_event>& events) override;
    // Finds out by grabbing the device and, when that works, letting it go at once.
    bool heldByAnotherProgram() override;

private:
    using Device = platform::UniqueHandle<libevdev, freeLibevdev>;
    LibevdevDevice(platform::UniqueFd descriptor, Device device);

    // Declared first, so that it is closed after libevdev has let go of it.
    platform::UniqueFd descriptor_;
    Device device_;
    DeviceDescription description_;
};

}  // namespace drivers
