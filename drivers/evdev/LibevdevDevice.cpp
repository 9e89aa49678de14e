#include "drivers/evdev/LibevdevDevice.h"

#include <libevdev/libevdev.h>

#include <cerrno>

namespace drivers {

namespace {

class LibevdevCapabilities : public DeviceCapabilities {
public:
    explicit LibevdevCapabilities(const libevdev* device) : device(device) {}
    bool has(unsigned type, unsigned code) const override { return libevdev_has_event_code(device, type, code); }
    int absoluteMinimum(unsigned code) const override { return libevdev_get_abs_minimum(device, code); }
    int absoluteMaximum(unsigned code) const override { return libevdev_get_abs_maximum(device, code); }
    int absoluteFlat(unsigned code) const override { return libevdev_get_abs_flat(device, code); }

private:
    const libevdev* device;
};

}  // namespace

void freeLibevdev(libevdev* device)
{
    libevdev_free(device);
}

std::unique_ptr<LibevdevDevice> LibevdevDevice::adopt(platform::UniqueFd descriptor, int& error)
{
    libevdev* device = nullptr;
    const int status = libevdev_new_from_fd(descriptor.get(), &device);
    if (status < 0) {
        error = -status;
        return nullptr;
    }
    return std::unique_ptr<LibevdevDevice>(new LibevdevDevice(std::move(descriptor), Device(device)));
}

LibevdevDevice::LibevdevDevice(platform::UniqueFd descriptor, Device device)
    : descriptor_(std::move(descriptor)),
      device_(std::move(device)),
      description_(describeDevice(libevdev_get_name(device_.get()) ? libevdev_get_name(device_.get()) : "",
                                  LibevdevCapabilities(device_.get())))
{}

LibevdevDevice::~LibevdevDevice() = default;

bool LibevdevDevice::readPending(std::vector<input_event>& events)
{
    unsigned flags = LIBEVDEV_READ_FLAG_NORMAL;
    for (;;) {
        input_event event{};
        const int status = libevdev_next_event(device_.get(), flags, &event);
        if (status == -EAGAIN) {
            if (flags == LIBEVDEV_READ_FLAG_NORMAL)
                return true;
            flags = LIBEVDEV_READ_FLAG_NORMAL;  // resynchronised: back to the ordinary events
            continue;
        }
        if (status == -EINTR)
            continue;  // a signal came: the device is still there
        if (status < 0)
            return false;  // ENODEV when unplugged; any other failure leaves nothing to read either
        events.push_back(event);
        if (status == LIBEVDEV_READ_STATUS_SYNC && flags == LIBEVDEV_READ_FLAG_NORMAL) {
            // SYN_DROPPED. libevdev has discarded what the kernel still held and reads the device's
            // state back as events that end in a SYN_REPORT; the frames cut short end here, so that
            // the state read back counts as a frame of its own.
            input_event endOfDropped = event;
            endOfDropped.code = SYN_REPORT;
            events.push_back(endOfDropped);
            flags = LIBEVDEV_READ_FLAG_SYNC;
        }
    }
}

bool LibevdevDevice::heldByAnotherProgram()
{
    if (libevdev_grab(device_.get(), LIBEVDEV_GRAB) == -EBUSY)
        return true;
    libevdev_grab(device_.get(), LIBEVDEV_UNGRAB);
    return false;
}

}  // namespace drivers
