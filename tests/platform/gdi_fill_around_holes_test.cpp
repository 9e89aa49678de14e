// A device context's fill leaves its holes (the visible children of a window) and everything outside its
// clip untouched, however the holes lie: apart, overlapping, touching, reaching past the clip or the
// surface, or empty. Each case is checked pixel by pixel against the context's own canDraw.

#include "platform/gdi/GdiObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::gdi::DeviceContext;
using platform::gdi::PixelSurface;

constexpr COLORREF background = RGB(1, 2, 3);
constexpr COLORREF paint = RGB(200, 100, 50);

struct HoleCase {
    const char* name;
    RECT clip;
    RECT fill;
    std::vector<RECT> holes;
    friend void PrintTo(const HoleCase& each, std::ostream* out) { *out << each.name; }
};

class FillAroundHoles : public ::testing::TestWithParam<HoleCase> {};

TEST_P(FillAroundHoles, PaintsExactlyThePixelsTheContextMayDraw)
{
    const HoleCase& each = GetParam();
    DeviceContext dc;
    dc.surface = std::make_shared<PixelSurface>(40, 30, background);
    dc.clip = each.clip;
    dc.excluded = each.holes;

    dc.fill(each.fill, paint);

    int painted = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inFill =
                x >= each.fill.left && x < each.fill.right && y >= each.fill.top && y < each.fill.bottom;
            const COLORREF expected = inFill && dc.canDraw(x, y) ? paint : background;
            ASSERT_EQ(dc.surface->pixel(x, y), expected) << "pixel " << x << ", " << y;
            painted += expected == paint;
        }
    }
    EXPECT_GT(painted, 0) << "the case paints something, so it shows where painting stops";
}

INSTANTIATE_TEST_SUITE_P(
    Holes, FillAroundHoles,
    ::testing::Values(
        HoleCase{"TwoApartOnTheSameRows", {0, 0, 40, 30}, {0, 0, 40, 30}, {{5, 5, 10, 10}, {20, 5, 25, 12}}},
        HoleCase{"Overlapping", {0, 0, 40, 30}, {0, 0, 40, 30}, {{5, 5, 15, 15}, {10, 8, 20, 20}, {12, 2, 14, 25}}},
        HoleCase{"TouchingEdgeToEdge", {0, 0, 40, 30}, {0, 0, 40, 30}, {{5, 5, 10, 10}, {10, 5, 15, 10}}},
        HoleCase{
            "ReachingPastTheClipAndTheSurface", {3, 4, 30, 25}, {0, 0, 40, 30}, {{-5, 10, 6, 12}, {28, 0, 60, 40}}},
        HoleCase{"CoveringWholeRows", {0, 0, 40, 30}, {0, 0, 40, 30}, {{0, 10, 40, 20}}},
        HoleCase{"EmptyAndInverted", {0, 0, 40, 30}, {2, 2, 38, 28}, {{5, 5, 5, 10}, {20, 10, 15, 15}}},
        HoleCase{"FillSmallerThanTheHoles", {0, 0, 40, 30}, {8, 8, 18, 18}, {{0, 0, 10, 40}, {16, 0, 40, 12}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
