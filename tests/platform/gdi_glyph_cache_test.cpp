// Rendered glyphs are kept and reused: drawing a text again must give the very pixels and width of the
// first time, and a glyph kept for one size or weight must never stand in for another.

#include "platform/gdi/FontEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace {

using platform::gdi::FontEngine;
using platform::gdi::FontObject;
using Pixels = std::map<std::pair<int, int>, int>;

const std::vector<platform::gdi::FontFiles> dejaVu = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}};

Pixels render(FontEngine& engine, const FontObject& font, const char* text)
{
    Pixels pixels;
    engine.render(font, text, 2, 20, [&](int x, int y, std::uint8_t coverage) { pixels[{x, y}] = coverage; });
    return pixels;
}

TEST(GlyphCache, DrawingAgainGivesTheSamePixelsAndWidth)
{
    FontEngine engine(dejaVu);
    if (!engine.hasFont())
        GTEST_SKIP() << "the build's font is not installed";
    const FontObject font{-11, false};
    const Pixels first = render(engine, font, "Zoom active Window");
    const int firstWidth = engine.measure(font, "Zoom active Window");

    EXPECT_EQ(render(engine, font, "Zoom active Window"), first);
    EXPECT_EQ(engine.measure(font, "Zoom active Window"), firstWidth);
    EXPECT_FALSE(first.empty());
}

TEST(GlyphCache, EachSizeAndWeightKeepsItsOwnGlyphs)
{
    FontEngine cached(dejaVu);
    if (!cached.hasFont())
        GTEST_SKIP() << "the build's font is not installed";
    const FontObject fonts[] = {{-11, false}, {-16, false}, {-11, true}, {20, false}};
    // Every font drawn once through the same engine, so later ones could wrongly reuse earlier glyphs...
    std::vector<Pixels> throughOneEngine;
    for (const FontObject& font : fonts)
        throughOneEngine.push_back(render(cached, font, "Wg"));
    // ...and each compared with a fresh engine that has drawn nothing else.
    for (std::size_t index = 0; index < std::size(fonts); ++index) {
        FontEngine fresh(dejaVu);
        EXPECT_EQ(throughOneEngine[index], render(fresh, fonts[index], "Wg")) << "font " << index;
    }
    EXPECT_NE(throughOneEngine[0], throughOneEngine[1]);
    EXPECT_NE(throughOneEngine[0], throughOneEngine[2]);
}

}  // namespace
