/*
 * Builds a device's description from capability queries and answers questions about it.
 * describeDevice settles the kind of all six axes together and collects the keys in ascending
 * order, which buttonNumber relies on for its binary search. hasSixAxes tells whether the axes are
 * present, and unusableAxes whether absolute ranges can be scaled.
 */
#include "drivers/evdev/DeviceDescription.h"

#include <linux/input.h>

#include <algorithm>
#include <cstdint>

namespace drivers {

namespace {

constexpr unsigned axisCount = 6;

bool hasAll(const DeviceCapabilities& capabilities, unsigned type)
{
    // Codes 0 to 5 are X to RZ for both EV_REL and EV_ABS, so one loop serves either type.
    for (unsigned code = 0; code < axisCount; ++code)
        if (!capabilities.has(type, code))
            return false;
    return true;
}

}  // namespace

bool DeviceDescription::hasSixAxes() const
{
    // The first axis sets the kind the others must match, so a mixture of relative and absolute
    // fails, as does a device whose axes are all missing.
    const SourceAxis::Kind kind = axes[0].kind;
    return kind != SourceAxis::Kind::Missing &&
           std::all_of(axes.begin(), axes.end(), [kind](const SourceAxis& axis) { return axis.kind == kind; });
}

std::string DeviceDescription::unusableAxes() const
{
    constexpr std::array<const char*, axisCount> names = {"ABS_X", "ABS_Y", "ABS_Z", "ABS_RX", "ABS_RY", "ABS_RZ"};
    std::string problems;
    for (unsigned code = 0; code < axisCount; ++code) {
        const SourceAxis& axis = axes[code];
        // Relative axes report no range, so there is nothing to check for them.
        if (axis.kind != SourceAxis::Kind::Absolute)
            continue;
        const std::string range = std::to_string(axis.minimum) + ".." + std::to_string(axis.maximum);
        std::string problem;
        // The order matters: a reversed range is caught first, so the flat test sees a positive
        // span. For -350..350 the span is 700, and a flat zone of 350 is refused because twice 350
        // reaches it. The sums are 64-bit since a span between extreme int values overflows int.
        if (axis.minimum > axis.maximum)
            problem =
                "its minimum " + std::to_string(axis.minimum) + " is above its maximum " + std::to_string(axis.maximum);
        else if (axis.minimum == axis.maximum)
            problem = "its range " + range + " has a single value";
        else if (2 * static_cast<std::int64_t>(axis.flat) >=
                 static_cast<std::int64_t>(axis.maximum) - static_cast<std::int64_t>(axis.minimum))
            problem = "its flat zone " + std::to_string(axis.flat) + " covers half its range " + range + " or more";
        if (!problem.empty())
            problems +=
                (problems.empty() ? "" : "; ") + std::string("axis ") + names[code] + " cannot be used: " + problem;
    }
    return problems;
}

int DeviceDescription::buttonNumber(unsigned code) const
{
    // With keys 256, 257 and 260, code 260 gives button 2. Code 258 also lands on 260, and the
    // comparison that follows turns that into -1.
    const auto found = std::lower_bound(keys.begin(), keys.end(), code);
    if (found == keys.end() || *found != code)
        return -1;
    return static_cast<int>(found - keys.begin());
}

DeviceDescription describeDevice(std::string name, const DeviceCapabilities& capabilities)
{
    DeviceDescription description;
    description.name = std::move(name);
    // Absolute axes win when a device offers both sets. With only part of a set the axes stay
    // Missing.
    if (hasAll(capabilities, EV_ABS)) {
        for (unsigned code = 0; code < axisCount; ++code)
            description.axes[code] = {SourceAxis::Kind::Absolute, capabilities.absoluteMinimum(code),
                                      capabilities.absoluteMaximum(code), capabilities.absoluteFlat(code)};
    } else if (hasAll(capabilities, EV_REL)) {
        for (SourceAxis& axis : description.axes)
            axis.kind = SourceAxis::Kind::Relative;
    }
    // KEY_MAX is itself a valid code, hence the inclusive bound. Ascending order also fixes the
    // button numbers.
    for (unsigned code = 0; code <= KEY_MAX; ++code)
        if (capabilities.has(EV_KEY, code))
            description.keys.push_back(code);
    return description;
}

}  // namespace drivers
