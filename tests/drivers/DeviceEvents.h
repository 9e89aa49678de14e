#pragma once
// Small builders for the drivers' tests: kernel events and device descriptions.

#include "drivers/evdev/DeviceDescription.h"

#include <linux/input.h>

#include <string>
#include <vector>

namespace drivertest {

inline input_event event(unsigned type, unsigned code, int value)
{
    input_event made{};
    made.type = static_cast<__u16>(type);
    made.code = static_cast<__u16>(code);
    made.value = value;
    return made;
}

inline input_event rel(unsigned code, int value)
{
    return event(EV_REL, code, value);
}
inline input_event abs(unsigned code, int value)
{
    return event(EV_ABS, code, value);
}
inline input_event key(unsigned code, int value)
{
    return event(EV_KEY, code, value);
}
inline input_event report()
{
    return event(EV_SYN, SYN_REPORT, 0);
}

// Six relative axes and the keys BTN_0, BTN_1 and BTN_LEFT (buttons 0, 1 and 2).
inline drivers::DeviceDescription relativeCap(std::string name = "relative cap")
{
    drivers::DeviceDescription description;
    description.name = std::move(name);
    for (auto& axis : description.axes)
        axis.kind = drivers::SourceAxis::Kind::Relative;
    description.keys = {BTN_0, BTN_1, BTN_LEFT};
    return description;
}

// Six absolute axes over minimum..maximum and the key BTN_0.
inline drivers::DeviceDescription absoluteCap(int minimum = -350, int maximum = 350, int flat = 0)
{
    drivers::DeviceDescription description;
    description.name = "absolute cap";
    for (auto& axis : description.axes)
        axis = {drivers::SourceAxis::Kind::Absolute, minimum, maximum, flat};
    description.keys = {BTN_0};
    return description;
}

// A device that is no controller: keys only.
inline drivers::DeviceDescription keyboard()
{
    drivers::DeviceDescription description;
    description.name = "keyboard";
    description.keys = {KEY_ESC, KEY_A};
    return description;
}

}  // namespace drivertest
