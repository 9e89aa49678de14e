/*
 * Turns a template's font name and point size into a font, measures that font into base units, and
 * scales rectangles with them. The steps run in that order: createDialogFont, dialogBaseUnits,
 * dialogUnitsToPixels. A null font is a valid input to the second step, and any failed measurement
 * also ends in the fixed system units.
 */
#include "platform/dialog/DialogUnits.h"

#include "platform/gdi/Gdi.h"

#include <string>

namespace platform {
namespace {

constexpr DialogBaseUnits systemFontBaseUnits{8, 16};
constexpr int screenDotsPerInch = 96;
constexpr int pointsPerInch = 72;
constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// value * numerator / denominator rounded half away from zero, for the non-negative denominators used here.
int mulDivRounded(int value, int numerator, int denominator)
{
    // Widened before multiplying so that a large coordinate cannot overflow int. With 8 points, 8
    // * 96 = 768, plus 36 is 804, and 804 / 72 gives 11, so the font is asked for with height -11.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

HFONT createDialogFont(std::string_view fontName, int pointSize)
{
    if (fontName.empty() || pointSize <= 0)
        return nullptr;
    const std::string face(fontName);
    // A negative height asks for the character height, which is what a point size measures.
    return CreateFontA(-mulDivRounded(pointSize, screenDotsPerInch, pointsPerInch), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0,
                       0, 0, 0, face.c_str());
}

DialogBaseUnits dialogBaseUnits(HFONT font)
{
    if (!font)
        return systemFontBaseUnits;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return systemFontBaseUnits;
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent{};
    TEXTMETRICA metrics{};
    const bool measured = previous &&
                          GetTextExtentPoint32A(dc, alphabet.data(), static_cast<int>(alphabet.size()), &extent) &&
                          GetTextMetricsA(dc, &metrics);
    // The caller's font must be out of the device context before that is deleted, so that it can
    // later be freed with DeleteObject.
    SelectObject(dc, previous);
    DeleteDC(dc);
    if (!measured)
        return systemFontBaseUnits;
    // An alphabet 312 pixels wide gives 312 / 26 = 12 and (12 + 1) / 2 = 6.
    const int averageWidth = extent.cx > 0 ? (extent.cx / 26 + 1) / 2 : metrics.tmAveCharWidth;
    return {averageWidth, metrics.tmHeight};
}

RECT dialogUnitsToPixels(const RECT& dialogUnits, DialogBaseUnits base)
{
    // With base units 6 x 13, a width of 280 becomes 420 and a height of 62 becomes 101 (100.75
    // rounded).
    return {mulDivRounded(dialogUnits.left, base.x, 4), mulDivRounded(dialogUnits.top, base.y, 8),
            mulDivRounded(dialogUnits.right, base.x, 4), mulDivRounded(dialogUnits.bottom, base.y, 8)};
}

}  // namespace platform
