// Text: line layout, measurement and DrawTextA on pixels.

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/TextLayout.h"

namespace {

using platform::gdi::FontEngine;
using platform::gdi::layoutText;
using platform::gdi::TextLine;

// One "pixel" per character, so the expected wrapping is easy to read.
int characterCount(std::string_view text)
{
    return static_cast<int>(text.size());
}

TEST(TextLayout, LinesUnderEachFormat)
{
    // DT_SINGLELINE drops the line breaks, while without it a trailing break opens one more, empty
    // line. With DT_WORDBREAK, "alpha beta" is 10 characters long, so it fits width 10 and splits
    // at 9. A word wider than the line, such as the 13 characters of "extraordinary", stays whole
    // on its own line, and without DT_WORDBREAK the width has no effect.
    const struct {
        const char* text;
        UINT format;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one\r\ntwo", DT_SINGLELINE, 100, {"onetwo"}},
        {"one\r\ntwo\nthree", DT_LEFT, 100, {"one", "two", "three"}},
        {"one\r\n", DT_LEFT, 100, {"one", ""}},
        {"alpha beta gamma", DT_WORDBREAK, 10, {"alpha beta", "gamma"}},
        {"alpha beta gamma", DT_WORDBREAK, 9, {"alpha", "beta", "gamma"}},
        {"extraordinary x", DT_WORDBREAK, 5, {"extraordinary", "x"}},
        {"a  b", DT_WORDBREAK, 10, {"a  b"}},
        {"alpha beta", DT_LEFT, 3, {"alpha beta"}},
    };
    for (const auto& c : cases) {
        const std::vector<TextLine> lines = layoutText(c.text, c.format, c.width, characterCount);
        std::vector<std::string> texts;
        for (const auto& line : lines) {
            texts.push_back(line.text);
            // The width belongs to the text kept in the line: a space dropped at a wrap must not
            // be counted.
            EXPECT_EQ(line.width, static_cast<int>(line.text.size()));
        }
        EXPECT_EQ(texts, c.lines) << c.text << " format " << c.format << " width " << c.width;
    }
}

TEST(TextLayout, MnemonicMarkersAreHiddenUnlessNoPrefix)
{
    // A single marker vanishes even at the end of the text, a doubled one leaves one ampersand,
    // and DT_NOPREFIX leaves the text as it is.
    const struct {
        const char* text;
        UINT format;
        const char* shown;
    } cases[] = {
        {"&Ok", DT_LEFT, "Ok"},   {"Save && Exit", DT_LEFT, "Save & Exit"},
        {"end&", DT_LEFT, "end"}, {"&Ok", DT_NOPREFIX, "&Ok"},
        {"", DT_LEFT, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::gdi::withoutPrefixes(c.text, c.format), c.shown) << c.text;
}

TEST(FontEngine, WithoutAnyFontTextHasNoWidthAndDrawsNothing)
{
    // Neither path exists, so the engine has no glyphs to measure or draw, yet its line height
    // must still be above zero.
    FontEngine engine(std::vector<platform::gdi::FontFiles>{{"/nonexistent/font.ttf", "/nonexistent/bold.ttf"}});
    EXPECT_FALSE(engine.hasFont());
    const platform::gdi::FontObject font{-11, false};
    EXPECT_EQ(engine.measure(font, "X Axis"), 0);
    EXPECT_GT(engine.metrics(font).height(), 0);
    int plotted = 0;
    engine.render(font, "X Axis", 0, 10, [&](int, int, std::uint8_t) { ++plotted; });
    EXPECT_EQ(plotted, 0);
}

TEST(FontEngine, AFaceWithASubstituteIsDrawnByItsFirstInstalledFile)
{
    const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/";
    // The first list holds the default font, the second maps face names to candidate files in
    // order of preference. "Narrow Face" passes over its first candidate, which does not exist,
    // and takes the monospaced one; "Missing Face" has no usable candidate and ends at the
    // default.
    FontEngine engine(
        {{dejaVu + "DejaVuSans.ttf", dejaVu + "DejaVuSans-Bold.ttf"}},
        {{{"Narrow Face", "Other Name"},
          {{"/nonexistent/narrow.ttf", ""}, {dejaVu + "DejaVuSansMono.ttf", dejaVu + "DejaVuSansMono-Bold.ttf"}}},
         {{"Missing Face"}, {{"/nonexistent/missing.ttf", ""}}}});
    if (!engine.hasFont())
        GTEST_SKIP() << "the build's font is not installed";
    // Face names match without regard to case, any of a substitute's names will do, and unknown or
    // empty names give the default family.
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"Narrow Face", "DejaVu Sans Mono"}, {"narrow face", "DejaVu Sans Mono"}, {"OTHER NAME", "DejaVu Sans Mono"},
        {"Missing Face", "DejaVu Sans"},     {"Unknown", "DejaVu Sans"},          {"", "DejaVu Sans"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.familyName({-11, false, c.face}), c.family) << c.face;

    // Glyphs of one face never stand in for the other's: "iiii" is wide only in the monospaced one.
    const platform::gdi::FontObject proportional{-11, false, "Unknown"};
    const platform::gdi::FontObject monospaced{-11, false, "Narrow Face"};
    // The proportional text is measured before and after the monospaced one, so glyphs cached
    // without regard to the face would change the second result.
    const int proportionalWidth = engine.measure(proportional, "iiii");
    EXPECT_GT(engine.measure(monospaced, "iiii"), proportionalWidth);
    EXPECT_EQ(engine.measure(proportional, "iiii"), proportionalWidth);
}

// Drawing tests need the machine's font (fonts-dejavu-core).
class DrawText : public ::testing::Test {
protected:
    static constexpr int width = 80;
    static constexpr int height = 30;
    static constexpr COLORREF background = RGB(132, 166, 253);

    void SetUp() override
    {
        // A skip in SetUp leaves dc_ null and the test body unrun, but TearDown still runs, hence
        // its null check.
        if (!FontEngine::instance().hasFont())
            GTEST_SKIP() << "no TrueType font installed";
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, width, height);
        previous_ = SelectObject(dc_, bitmap_);
        platform::fillSolidRect(dc_, RECT{0, 0, width, height}, background);
    }
    void TearDown() override
    {
        if (dc_ == nullptr)
            return;
        // GDI does not delete a bitmap that is still selected into a DC, so the previous one goes
        // back first.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }

    // The background sums to 132 + 166 + 253 = 551 and pure red to 255, so neither counts as ink,
    // while black text sums to 0. Pale smoothed edges are left out as well, so the measured box
    // can be slightly smaller than the glyphs.
    static bool dark(COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 200; }

    // The bounding box of dark pixels; empty when there are none.
    RECT darkPixels() const
    {
        // The box starts inside out, so the first dark pixel sets all four sides: one at (3, 4)
        // gives {3, 4, 4, 5}, with right and bottom exclusive. With no dark pixel, left stays
        // above right and right stays 0, which the tests use to tell that nothing was drawn.
        RECT box{width, height, 0, 0};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!dark(GetPixel(dc_, x, y)))
                    continue;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
        return box;
    }

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

TEST_F(DrawText, CentredCaptionIsDarkInTheMiddleOfItsRectangle)
{
    SetTextColor(dc_, RGB(0, 0, 0));
    SetBkMode(dc_, TRANSPARENT);
    RECT rect{10, 5, 70, 25};
    EXPECT_GT(DrawTextA(dc_, "X Axis", -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
    const RECT ink = darkPixels();
    ASSERT_LT(ink.left, ink.right) << "no dark pixels";
    EXPECT_GE(ink.left, rect.left);
    EXPECT_LE(ink.right, rect.right);
    EXPECT_GE(ink.top, rect.top);
    EXPECT_LE(ink.bottom, rect.bottom);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, (rect.left + rect.right) / 2.0, 2.0);
    // The vertical tolerance is wider because the line box reserves room for descenders, which "X
    // Axis" does not have, so its ink sits off the centre.
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, (rect.top + rect.bottom) / 2.0, 3.0);
}

enum class Side { left, right, top, bottom };

// Measures inwards from an edge of the rectangle, so ink beyond that edge gives a negative gap.
int gapAt(Side side, const RECT& ink, const RECT& rect)
{
    switch (side) {
    case Side::left:
        return ink.left - rect.left;
    case Side::right:
        return rect.right - ink.right;
    case Side::top:
        return ink.top - rect.top;
    case Side::bottom:
        return rect.bottom - ink.bottom;
    }
    return 0;
}

TEST_F(DrawText, AlignmentPutsTheInkAtTheRequestedSide)
{
    SetBkMode(dc_, TRANSPARENT);
    const RECT rect{10, 2, 70, 28};
    // The ink must lie within 5 pixels of the near side and at least 8 from the far one. The plain
    // left-aligned format appears twice, once for each axis.
    const struct {
        UINT format;
        Side near;
        Side far;
    } cases[] = {
        {DT_LEFT | DT_SINGLELINE, Side::left, Side::right},
        {DT_RIGHT | DT_SINGLELINE, Side::right, Side::left},
        {DT_LEFT | DT_SINGLELINE, Side::top, Side::bottom},
        {DT_LEFT | DT_SINGLELINE | DT_BOTTOM, Side::bottom, Side::top},
        {DT_LEFT | DT_BOTTOM, Side::top, Side::bottom},  // DT_BOTTOM needs DT_SINGLELINE
    };
    for (const auto& c : cases) {
        // The ink is searched over the whole bitmap, so what the previous case drew has to be
        // painted over first.
        platform::fillSolidRect(dc_, RECT{0, 0, width, height}, background);
        // DrawTextA takes a rectangle it may change, so it gets a copy and the gaps are measured
        // against the original.
        RECT drawn = rect;
        DrawTextA(dc_, "Ab", -1, &drawn, c.format);
        const RECT ink = darkPixels();
        ASSERT_LT(ink.left, ink.right) << "format " << c.format;
        EXPECT_LE(gapAt(c.near, ink, rect), 5) << "format " << c.format;
        EXPECT_GE(gapAt(c.far, ink, rect), 8) << "format " << c.format;
    }
}

TEST_F(DrawText, VerticalCentringNeedsSingleLine)
{
    SetBkMode(dc_, TRANSPARENT);
    RECT rect{0, 0, width, height};
    DrawTextA(dc_, "X", -1, &rect, DT_CENTER | DT_VCENTER);
    const RECT ink = darkPixels();
    ASSERT_LT(ink.top, ink.bottom) << "no dark pixels";
    // The limit is 30 / 2 + 2 = 17. Without DT_SINGLELINE, DT_VCENTER has no effect and the letter
    // stays in the upper part.
    EXPECT_LT(ink.bottom, height / 2 + 2) << "text should start at the top";
}

TEST_F(DrawText, TextIsClippedToItsRectangle)
{
    SetBkMode(dc_, TRANSPARENT);
    RECT rect{0, 0, 12, height};
    DrawTextA(dc_, "Wide caption text", -1, &rect, DT_LEFT | DT_SINGLELINE);
    const RECT ink = darkPixels();
    ASSERT_LT(ink.left, ink.right) << "no dark pixels";
    // Right is exclusive, so column 11 is the last one that may hold ink.
    EXPECT_LE(ink.right, 12);
}

TEST_F(DrawText, OpaqueModeFillsBehindTheTextWithTheBackgroundColour)
{
    SetBkColor(dc_, RGB(255, 0, 0));
    SetBkMode(dc_, OPAQUE);
    RECT rect{0, 0, width, height};
    DrawTextA(dc_, "ii", -1, &rect, DT_LEFT | DT_SINGLELINE);
    // Opaque mode fills only the box of the text: the corner where the text starts turns red,
    // while the opposite corner of the rectangle keeps the bitmap's background.
    EXPECT_EQ(GetPixel(dc_, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc_, width - 1, height - 1), background);
    // The red background colour is still set on the DC, so only the mode keeps it from being
    // painted this time.
    SetBkMode(dc_, TRANSPARENT);
    platform::fillSolidRect(dc_, RECT{0, 0, width, height}, background);
    DrawTextA(dc_, "ii", -1, &rect, DT_LEFT | DT_SINGLELINE);
    EXPECT_EQ(GetPixel(dc_, 0, 0), background);
}

TEST_F(DrawText, CalcRectMeasuresWithoutDrawing)
{
    // The rectangle starts empty at (5, 5); DT_CALCRECT grows it to the size of the text, and the
    // return value is its height.
    RECT single{5, 5, 5, 5};
    const int lineHeight = DrawTextA(dc_, "Threshold", -1, &single, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(lineHeight, 0);
    EXPECT_EQ(single.bottom - single.top, lineHeight);
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc_, "Threshold", 9, &extent));
    EXPECT_EQ(single.right - single.left, extent.cx);
    EXPECT_EQ(extent.cy, lineHeight);

    // The width fits exactly one word, so each of the three words wraps onto a line of its own.
    RECT wrapped{0, 0, extent.cx, 0};
    EXPECT_EQ(DrawTextA(dc_, "Threshold Threshold Threshold", -1, &wrapped, DT_CALCRECT | DT_WORDBREAK),
              3 * lineHeight);
    EXPECT_EQ(darkPixels().right, 0) << "DT_CALCRECT drew";
}

TEST_F(DrawText, FontsChangeTheSize)
{
    TEXTMETRICA small{};
    // A negative height asks for the size of the characters without internal leading. Going from 8
    // to 24 triples it, which leaves ample margin for the check that the line height more than
    // doubles.
    HFONT smallFont = CreateFontA(-8, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    HGDIOBJ previous = SelectObject(dc_, smallFont);
    ASSERT_TRUE(GetTextMetricsA(dc_, &small));
    HFONT largeFont = CreateFontA(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    // SelectObject returns the object it replaces, which shows that the small font was the one in
    // use.
    EXPECT_EQ(SelectObject(dc_, largeFont), smallFont);
    TEXTMETRICA large{};
    ASSERT_TRUE(GetTextMetricsA(dc_, &large));
    EXPECT_GT(large.tmHeight, 2 * small.tmHeight);
    EXPECT_EQ(large.tmWeight, FW_BOLD);
    EXPECT_EQ(large.tmHeight, large.tmAscent + large.tmDescent);
    // Restoring the first font deselects the large one, so both can be deleted.
    SelectObject(dc_, previous);
    DeleteObject(smallFont);
    DeleteObject(largeFont);
}

TEST_F(DrawText, BadArgumentsDrawNothing)
{
    // A null DC, text or rectangle makes the call return 0, and the bitmap stays untouched.
    RECT rect{0, 0, width, height};
    EXPECT_EQ(DrawTextA(nullptr, "x", -1, &rect, DT_LEFT), 0);
    EXPECT_EQ(DrawTextA(dc_, nullptr, -1, &rect, DT_LEFT), 0);
    EXPECT_EQ(DrawTextA(dc_, "x", -1, nullptr, DT_LEFT), 0);
    EXPECT_EQ(darkPixels().right, 0);
}

}  // namespace
