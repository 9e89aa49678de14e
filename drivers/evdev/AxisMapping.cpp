/*
 * Converts between the written axis mapping and its table of sources, where the position in the
 * list is the wire axis and the stored index is the device axis. Parsing and writing share one
 * name table, so text() yields lower-case names that parse() accepts again.
 */
#include "drivers/evdev/AxisMapping.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace drivers {

namespace {

constexpr std::array<const char*, 6> axisNames = {"x", "y", "z", "rx", "ry", "rz"};

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

AxisMapping AxisMapping::standard()
{
    AxisMapping mapping;
    for (int axis = 0; axis < 6; ++axis)
        mapping.sources[axis] = {axis, false};
    return mapping;
}

platform::Expected<AxisMapping> AxisMapping::parse(const std::string& text)
{
    AxisMapping mapping;
    std::array<bool, 6> used{};
    std::istringstream entries(text);
    std::string entry;
    int count = 0;
    while (std::getline(entries, entry, ',')) {
        if (count == 6) {
            return platform::failure("more than six axes in \"" + text + "\"");
        }
        Source& source = mapping.sources[count++];
        source.negated = !entry.empty() && entry.front() == '-';
        // The bool serves as the substr offset, dropping one leading minus: "-RX" becomes "rx",
        // index 3, negated. An empty entry matches no name and fails here.
        const auto name = std::find(axisNames.begin(), axisNames.end(), lowerCase(entry.substr(source.negated)));
        if (name == axisNames.end()) {
            return platform::failure("\"" + entry + "\" is not a device axis (x, y, z, rx, ry, rz, each may have a -)");
        }
        source.axis = static_cast<int>(name - axisNames.begin());
        if (used[source.axis]) {
            return platform::failure("device axis \"" + std::string(*name) + "\" is used twice in \"" + text + "\"");
        }
        used[source.axis] = true;
    }
    // getline yields no empty entry after a final comma, so "x,y,z,rx,ry,rz," counts six and needs
    // its own test. Empty text stops at the count, before back() is reached.
    if (count != 6 || text.back() == ',') {
        return platform::failure("six axes needed, for X, Y, Z, A, B, C, in \"" + text + "\"");
    }
    return mapping;
}

std::string AxisMapping::text() const
{
    std::string text;
    for (const Source& source : sources) {
        if (!text.empty())
            text += ',';
        text += (source.negated ? "-" : "") + std::string(axisNames[source.axis]);
    }
    return text;
}

}  // namespace drivers
