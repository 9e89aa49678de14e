#pragma once
// What an input device says of itself in sysfs: the bitmaps "capabilities/ev", "key", "rel" and "abs" of
// its input device folder, as the kernel prints them (hexadecimal words of the machine's long, the
// highest first, separated by blanks, leading zero words left out). Enough to tell a six-axis controller
// without opening its node, which is what the udev helper needs; the axes' ranges are not in sysfs and
// read as 0.

#include "drivers/evdev/DeviceDescription.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace drivers {

class SysfsCapabilities : public DeviceCapabilities {
public:
    // The capabilities in `capabilitiesFolder` (…/inputN/capabilities); none when "ev" cannot be read or
    // a bitmap is not one. A missing "key", "rel" or "abs" counts as empty.
    static std::optional<SysfsCapabilities> read(const std::filesystem::path& capabilitiesFolder);
    // One bitmap as the kernel prints it; none when the text is not one.
    static std::optional<std::vector<bool>> parseBitmap(const std::string& text);

    bool has(unsigned type, unsigned code) const override;
    int absoluteMinimum(unsigned) const override { return 0; }
    int absoluteMaximum(unsigned) const override { return 0; }
    int absoluteFlat(unsigned) const override { return 0; }

private:
    std::map<unsigned, std::vector<bool>> bitmaps;  // by event type; EV_SYN's holds the types
};

}  // namespace drivers
