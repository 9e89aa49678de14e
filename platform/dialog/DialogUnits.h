#pragma once
// Dialog units. A horizontal dialog unit is a quarter of the font's average character width, a vertical
// one an eighth of its height: the pair (width, height) is the font's "base units".
//
// We fix the base units instead of measuring a font: "MS Sans Serif" at 8 points on a 96 dpi screen has
// the classic base units 6 x 13 pixels, and the system font (a template without a font) 8 x 16. Other
// point sizes of a named font scale from the 8-point values, rounded to the nearest pixel. Fixed values
// keep every layout identical on every machine, whatever fonts happen to be installed.

#include "platform/Types.h"

#include <string_view>

namespace platform {

struct DialogBaseUnits {
    int x;
    int y;
};

DialogBaseUnits dialogBaseUnits(std::string_view fontName, int pointSize);

// Pixels from dialog units, rounded to the nearest pixel as MulDiv rounds.
RECT dialogUnitsToPixels(const RECT& dialogUnits, DialogBaseUnits base);

}  // namespace platform
