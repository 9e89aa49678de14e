#include "platform/dialog/DialogUnits.h"

namespace platform {
namespace {

constexpr DialogBaseUnits systemFontBaseUnits{8, 16};
constexpr DialogBaseUnits eightPointBaseUnits{6, 13};

// value * numerator / denominator rounded half away from zero, for the non-negative denominators used here.
int mulDivRounded(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

DialogBaseUnits dialogBaseUnits(std::string_view fontName, int pointSize)
{
    if (fontName.empty() || pointSize <= 0)
        return systemFontBaseUnits;
    return {mulDivRounded(eightPointBaseUnits.x, pointSize, 8), mulDivRounded(eightPointBaseUnits.y, pointSize, 8)};
}

RECT dialogUnitsToPixels(const RECT& dialogUnits, DialogBaseUnits base)
{
    return {mulDivRounded(dialogUnits.left, base.x, 4), mulDivRounded(dialogUnits.top, base.y, 8),
            mulDivRounded(dialogUnits.right, base.x, 4), mulDivRounded(dialogUnits.bottom, base.y, 8)};
}

}  // namespace platform
