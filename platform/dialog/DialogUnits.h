#pragma once
// Dialog units. A horizontal dialog unit is a quarter of the font's average character width, a vertical
// one an eighth of its height: the pair (width, height) is the font's "base units".
//
// The base units are measured on the font the dialog writes with, as the dialog manager always has: the
// average width is that of the alphabet, capitals and small letters, (width / 26 + 1) / 2 in integers,
// and the height is the font's cell height. A dialog shown in a wider or taller face than it was laid
// out for grows as a whole, so its texts keep their room. A template without a font uses the system
// font's fixed base units, 8 x 16.

#include "platform/Types.h"

#include <string_view>

namespace platform {

struct DialogBaseUnits {
    int x;
    int y;
};

// The font a template asks for: `fontName` at `pointSize` points on the 96 dpi screen. Null for a
// template without a font (an empty name or a size that is not positive), which writes with the system
// font. The caller owns the font (DeleteObject).
HFONT createDialogFont(std::string_view fontName, int pointSize);

// The base units of `font`; the system font's 8 x 16 for a null font. Without any font file on the
// machine, the font's estimated metrics stand in for the measured ones.
DialogBaseUnits dialogBaseUnits(HFONT font);

// Pixels from dialog units, rounded to the nearest pixel as MulDiv rounds.
RECT dialogUnitsToPixels(const RECT& dialogUnits, DialogBaseUnits base);

}  // namespace platform
