#pragma once
// Glyphs for DrawTextA, from a TrueType font of the machine found at run time. The machine may have
// none: then text has no width and draws nothing, and the metrics are estimates from the font size.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gdi/GdiObjects.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace platform::gdi {

struct FontFiles {
    std::string regular;
    std::string bold;
};

class FontEngine {
public:
    struct Metrics {
        int ascent;
        int descent;
        int averageWidth;
        int maximumWidth;
        int height() const { return ascent + descent; }
    };
    // Receives one covered pixel of rendered text and how much of it is covered (1 to 255).
    using PixelSink = std::function<void(int x, int y, std::uint8_t coverage)>;

    // The engine drawing uses: the first installed font of a short list of standard places.
    static FontEngine& instance();
    // An engine over the first of `candidates` whose regular file exists (tests give their own).
    explicit FontEngine(const std::vector<FontFiles>& candidates);
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    bool hasFont() const { return regular_ != nullptr; }
    Metrics metrics(const FontObject& font);
    // Width in pixels of one line of text.
    int measure(const FontObject& font, std::string_view text);
    // Renders one line with its left end at `x` and its baseline at `baseline`.
    void render(const FontObject& font, std::string_view text, int x, int baseline, const PixelSink& sink);

private:
    // One character rendered at one size: its advance and its coverage bitmap.
    struct Glyph {
        long advance = 0;  // 26.6 fixed point, as the font engine gives it
        int left = 0;      // from the pen position to the bitmap's left edge
        int top = 0;       // from the baseline up to the bitmap's top row
        int width = 0;
        int rows = 0;
        std::vector<std::uint8_t> coverage;  // rows * width
    };

    // The face for `font`, sized to it; null without a font. `pixels` receives the size.
    FT_FaceRec_* prepareFace(const FontObject& font, int& pixels);
    // The character rendered by the prepared face, from the cache when it was rendered before: hinting
    // a glyph costs far more than drawing it, and windows draw the same texts on every repaint. Null
    // when the font has no such glyph.
    const Glyph* glyph(FT_FaceRec_* face, int pixels, char character);

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* regular_ = nullptr;
    FT_FaceRec_* bold_ = nullptr;
    // By face (bold or not), size and character; a character with no glyph is remembered as none.
    std::unordered_map<std::uint64_t, std::optional<Glyph>> glyphs_;
};

}  // namespace platform::gdi
