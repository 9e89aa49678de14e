#pragma once
// The functions of the Office handlers by name, threshold and rate, shared by every handler that
// offers the same function of another suite's program (LibreOffice's), so that the settings of one read
// the same as those of the other. The blanks at the ends of names are part of them: settings files find
// functions by name.

#include <cstdint>

namespace office {

struct FunctionSpec {
    const char* name;
    std::uint32_t threshold;
    std::uint32_t rate;
};

namespace spreadsheet {
inline constexpr FunctionSpec zoom{"Zoom active Window", 0, 1};
inline constexpr FunctionSpec weakUpDown{"Weak Up/Down ", 50, 3};
inline constexpr FunctionSpec weakLeftRight{"Weak Left/Right ", 50, 3};
inline constexpr FunctionSpec strongUpDown{"Strong Up/Down ", 50, 7};
inline constexpr FunctionSpec strongLeftRight{"Strong  Left/Right ", 50, 7};
// The spreadsheet's zoom is a percentage between these.
inline constexpr double lowestZoom = 10.0;
inline constexpr double highestZoom = 200.0;
}  // namespace spreadsheet

namespace text {
inline constexpr FunctionSpec zoom{"Zoom active Document", 0, 1};
inline constexpr FunctionSpec browse{"Browse through Document", 50, 10};
inline constexpr FunctionSpec move{"Move through Document", 50, 1};
}  // namespace text

namespace presentation {
// Acts on every call: its rate is never used.
inline constexpr FunctionSpec zoom{"Zoom active Slide", 0, 1};
}  // namespace presentation

}  // namespace office
