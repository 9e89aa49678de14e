#pragma once
// Breaking a DrawTextA text into the lines it shows, before anything is drawn.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace platform::gdi {

struct TextLine {
    std::string text;
    int width;
};

using TextMeasure = std::function<int(std::string_view)>;

// Removes mnemonic markers ("&x" shows "x", "&&" shows "&") unless DT_NOPREFIX is set.
std::string withoutPrefixes(std::string_view text, UINT format);

// The lines of `text` under `format`: one line with DT_SINGLELINE (line breaks dropped), otherwise one
// per line break, each wrapped at blanks to `availableWidth` with DT_WORDBREAK. A word wider than the
// width stays whole on its own line.
std::vector<TextLine> layoutText(std::string_view text, UINT format, int availableWidth, const TextMeasure& measure);

}  // namespace platform::gdi
