/*
 * Checks how a picture button turns a bitmap resource into what it paints, by reading pixels back
 * from the screen. The fixture registers a small bitmap with pixels at and just beside the key
 * colour, and paints the owner window green before the button is created. A test then calls
 * prepare with a bitmap id and an extent, and looks for one of three results: a bitmap pixel, the
 * button face where the key colour was or the bitmap ends, or the green where the button painted
 * nothing.
 */
#include "UiTestSupport.h"

#include "platform/controls/Controls.h"
#include "platform/gdi/SystemMetrics.h"
#include "ui/CPictureButton.h"

namespace {

constexpr COLORREF keyColour = RGB(255, 255, 0);
constexpr COLORREF face = RGB(10, 20, 30);
constexpr WORD testBitmapId = 900;

class PictureButtonTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Set the face to something no picture uses, so that every replaced pixel is recognisable.
        const int element = COLOR_BTNFACE;
        // Must come before any picture is prepared, because the face colour is read at preparation
        // and not at painting.
        SetSysColors(1, &element, &face);
        // The key colour sits in two opposite corners, and three neighbours differ from it by one
        // step in a single channel, so that an inexact comparison would be noticed.
        bitmap = bmpFile(8, 4, RGB(1, 2, 3),
                         {{0, 0, keyColour},
                          {1, 0, RGB(255, 254, 0)},
                          {2, 0, RGB(254, 255, 0)},
                          {3, 0, RGB(255, 255, 1)},
                          {7, 3, keyColour}});
        // The entry points into the bitmap member and does not copy it, which is why the bytes are
        // kept in the fixture and not in a local variable.
        const platform::ResourceEntry entry{RT_BITMAP, MAKEINTRESOURCEA(testBitmapId), bitmap.data(),
                                            static_cast<DWORD>(bitmap.size())};
        platform::registerResources(GetModuleHandleA(nullptr), {&entry, 1});
        // Paint the owner's surface first (its DC spares its children), so that what the button leaves
        // alone is recognisable too.
        HDC dc = GetDC(ownerWindow);
        platform::fillSolidRect(dc, RECT{0, 0, 800, 600}, RGB(0, 128, 0));
        ReleaseDC(ownerWindow, dc);
        InitCommonControls();
        // The button is 16 by 8, twice the bitmap in both directions. This leaves room for extents
        // that are larger than the bitmap as well as smaller.
        buttonWindow =
            CreateWindowExA(0, WC_BUTTONA, "", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW, 20, 30, 16, 8,
                            ownerWindow, reinterpret_cast<HMENU>(1047), GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(buttonWindow, nullptr);
        ASSERT_TRUE(picture.SubclassWindow(buttonWindow));
    }

    void prepare(WORD bitmapId, std::uint32_t width, std::uint32_t height)
    {
        // Key colour, bitmap and extent have to be set first, since prepareImage works from them.
        // Invalidating afterwards makes the next pixel read show the new picture.
        picture.setKeyColour(keyColour);
        picture.setBitmap(bitmapId);
        picture.setExtent(width, height);
        picture.prepareImage();
        InvalidateRect(buttonWindow, nullptr, TRUE);
    }

    std::vector<std::uint8_t> bitmap;
    HWND buttonWindow = nullptr;
    CPictureButton picture;
};

TEST_F(PictureButtonTest, OnlyTheExactKeyColourBecomesTheButtonFace)
{
    prepare(testBitmapId, 8, 4);
    ASSERT_TRUE(picture.isPrepared());
    const struct {
        int x;
        int y;
        COLORREF shown;
    } cases[] = {
        {0, 0, face},              // exactly the key colour
        {7, 3, face},              // the key colour in the far corner
        {1, 0, RGB(255, 254, 0)},  // one step off in green
        {2, 0, RGB(254, 255, 0)},  // one step off in red
        {3, 0, RGB(255, 255, 1)},  // one step off in blue
        {4, 1, RGB(1, 2, 3)},      // an ordinary pixel
    };
    for (const auto& pixel : cases)
        EXPECT_EQ(shownPixel(buttonWindow, pixel.x, pixel.y), pixel.shown) << "at " << pixel.x << ", " << pixel.y;
}

// The key pixel keeps the face colour from SetUp even though the system colour changes and the
// button repaints. Following a colour change would take another prepareImage.
TEST_F(PictureButtonTest, ReplacementIsTheFaceColourOfPreparationTime)
{
    prepare(testBitmapId, 8, 4);
    const int element = COLOR_BTNFACE;
    const COLORREF later = RGB(200, 100, 50);
    SetSysColors(1, &element, &later);
    InvalidateRect(buttonWindow, nullptr, TRUE);
    EXPECT_EQ(shownPixel(buttonWindow, 0, 0), face);
}

// No resource has the id 4242. The button then leaves its area untouched, so the owner's green
// shows through.
TEST_F(PictureButtonTest, MissingBitmapGivesAnEmptyPictureThatPaintsNothing)
{
    prepare(4242, 8, 4);
    EXPECT_FALSE(picture.isPrepared());
    EXPECT_EQ(shownPixel(buttonWindow, 0, 0), RGB(0, 128, 0));
    EXPECT_EQ(shownPixel(buttonWindow, 5, 2), RGB(0, 128, 0));
}

// A failed preparation must not leave the earlier picture in place, or the button would go on
// showing a bitmap it was no longer asked for.
TEST_F(PictureButtonTest, PreparingAgainAfterAFailureEmptiesThePicture)
{
    prepare(testBitmapId, 8, 4);
    ASSERT_TRUE(picture.isPrepared());
    prepare(4242, 8, 4);
    EXPECT_FALSE(picture.isPrepared());
}

// The bitmap covers columns 0 to 7 and rows 0 to 3 and is not stretched. The rest of the 16 by 8
// extent is filled with the face, as at column 8 and at row 4.
TEST_F(PictureButtonTest, ExtentBeyondTheBitmapShowsTheFaceAndMatchesNothingThere)
{
    prepare(testBitmapId, 16, 8);
    ASSERT_TRUE(picture.isPrepared());
    EXPECT_EQ(shownPixel(buttonWindow, 1, 0), RGB(255, 254, 0));  // the bitmap at the top-left corner
    EXPECT_EQ(shownPixel(buttonWindow, 0, 0), face);
    EXPECT_EQ(shownPixel(buttonWindow, 8, 0), face);  // right of the bitmap
    EXPECT_EQ(shownPixel(buttonWindow, 3, 4), face);  // below it
    EXPECT_EQ(shownPixel(buttonWindow, 15, 7), face);
}

// With an extent of 2 by 1 only the first two pixels are painted. Column 2 and row 1 stay green,
// although the bitmap has pixels there.
TEST_F(PictureButtonTest, SmallerExtentShowsOnlyThatPartOfTheBitmap)
{
    prepare(testBitmapId, 2, 1);
    EXPECT_EQ(shownPixel(buttonWindow, 0, 0), face);
    EXPECT_EQ(shownPixel(buttonWindow, 1, 0), RGB(255, 254, 0));
    EXPECT_EQ(shownPixel(buttonWindow, 2, 0), RGB(0, 128, 0));
    EXPECT_EQ(shownPixel(buttonWindow, 0, 1), RGB(0, 128, 0));
}

}  // namespace
