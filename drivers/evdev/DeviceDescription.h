#pragma once
// What a driver needs to know of an input device: its name, its six motion axes (X, Y, Z, RX, RY, RZ as
// the kernel numbers them, relative or absolute with their range) and its keys. Built alike from a live
// device and from a recording's description.

#include <array>
#include <string>
#include <vector>

namespace drivers {

// Six values in the order X, Y, Z, A, B, C, as the driver link carries them.
using AxisValues = std::array<int, 6>;

struct SourceAxis {
    enum class Kind { Missing, Relative, Absolute };
    Kind kind = Kind::Missing;
    int minimum = 0;  // absolute axes only
    int maximum = 0;
    int flat = 0;  // how far from the middle still counts as rest
};

// What a device says of itself, asked one event code at a time.
class DeviceCapabilities {
public:
    virtual ~DeviceCapabilities() = default;
    virtual bool has(unsigned type, unsigned code) const = 0;
    virtual int absoluteMinimum(unsigned code) const = 0;
    virtual int absoluteMaximum(unsigned code) const = 0;
    virtual int absoluteFlat(unsigned code) const = 0;
};

struct DeviceDescription {
    std::string name;
    // Device axes X, Y, Z, RX, RY, RZ (kernel codes 0 to 5 of EV_REL or EV_ABS).
    std::array<SourceAxis, 6> axes{};
    std::vector<unsigned> keys;  // its EV_KEY codes, ascending; a key's button number is its index here

    // True when all six axes are there, all absolute or all relative.
    bool hasSixAxes() const;
    // Why absolute axes cannot be scaled: "axis ABS_RX: its minimum 9 is above its maximum -9", one
    // clause per such axis (a range upside down, of one value, or a flat zone of half the range or
    // more, which would leave the axis dead). Empty when every axis can be used.
    std::string unusableAxes() const;
    bool relative() const { return axes[0].kind == SourceAxis::Kind::Relative; }
    // The button number of a key code; -1 when the device does not have that key.
    int buttonNumber(unsigned code) const;
};

// The six axes are absolute when the device has all of ABS_X..ABS_RZ, else relative when it has all of
// REL_X..REL_RZ, else missing.
DeviceDescription describeDevice(std::string name, const DeviceCapabilities& capabilities);

}  // namespace drivers
