#pragma once
// Glyphs for DrawTextA, from TrueType fonts of the machine found at run time. The machine may have
// none: then text has no width and draws nothing, and the metrics are estimates from the font size.
//
// Programs ask for faces by name ("MS Sans Serif"), and those faces are not on Linux. A face with a
// substitute is drawn from the substitute's files when one of them is installed; every other face, and a
// substituted one whose files are missing, is drawn by the default face.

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

// The faces, by name (compared without case), that `candidates` draw instead.
struct FaceSubstitute {
    std::vector<std::string> faces;
    std::vector<FontFiles> candidates;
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

    // The engine drawing uses: the first installed font of a short list of standard places, and the
    // dialog font's substitute.
    static FontEngine& instance();
    // An engine whose default face is the first of `candidates` whose regular file exists, and whose
    // substitutes are the first existing candidate of each of `substitutes` (tests give their own).
    explicit FontEngine(const std::vector<FontFiles>& candidates, const std::vector<FaceSubstitute>& substitutes = {});
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    bool hasFont() const { return families_.front().regular != nullptr; }
    // The family name of the file that draws `font` ("DejaVu Sans"); empty when no file does.
    std::string familyName(const FontObject& font);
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

    // The regular and bold files of one family; either may be missing.
    struct Family {
        FT_FaceRec_* regular = nullptr;
        FT_FaceRec_* bold = nullptr;
    };
    // One face of a family, as the glyph cache tells them apart.
    struct PreparedFace {
        FT_FaceRec_* face = nullptr;
        std::uint64_t cacheKey = 0;
    };

    Family openFamily(const std::vector<FontFiles>& candidates);
    // The face for `font`, sized to it; a null face without a font. `pixels` receives the size.
    PreparedFace prepareFace(const FontObject& font, int& pixels);
    // The character rendered by the prepared face, from the cache when it was rendered before: hinting
    // a glyph costs far more than drawing it, and windows draw the same texts on every repaint. Null
    // when the font has no such glyph.
    const Glyph* glyph(const PreparedFace& face, int pixels, char character);

    FT_LibraryRec_* library_ = nullptr;
    std::vector<Family> families_ = std::vector<Family>(1);      // the default family, then the substitutes found
    std::unordered_map<std::string, std::size_t> familyOfFace_;  // lower-case face name to family
    // By face, size and character; a character with no glyph is remembered as none.
    std::unordered_map<std::uint64_t, std::optional<Glyph>> glyphs_;
};

}  // namespace platform::gdi
