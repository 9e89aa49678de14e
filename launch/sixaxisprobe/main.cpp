// The udev helper of the device access rule: given an event device's sysfs folder (%S%p), prints
// "ORBIDESK_SIX_AXIS=1" and the kind of its axes when the input device above it reports all six
// relative or all six absolute axes, and nothing otherwise. It reads only sysfs, never the node, and
// always exits 0 for a device it cannot read, so that udev logs no failure for devices that are not
// controllers.

#include "drivers/evdev/SysfsCapabilities.h"

#include <iostream>

int main(int argumentCount, char** argumentValues)
{
    if (argumentCount != 2) {
        std::cerr << "usage: orbidesk-six-axis-probe SYSFS-PATH-OF-EVENT-DEVICE\n";
        return 2;
    }
    const std::filesystem::path eventFolder = argumentValues[1];
    const auto capabilities = drivers::SysfsCapabilities::read(eventFolder / "device" / "capabilities");
    if (!capabilities)
        return 0;
    const drivers::DeviceDescription description = drivers::describeDevice({}, *capabilities);
    if (description.hasSixAxes())
        std::cout << "ORBIDESK_SIX_AXIS=1\nORBIDESK_SIX_AXIS_KIND="
                  << (description.relative() ? "relative" : "absolute") << '\n';
    return 0;
}
