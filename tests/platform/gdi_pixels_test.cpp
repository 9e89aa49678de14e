// Pixels on memory DCs: fills, pixel access, block copies with clipping, bitmap ownership rules.

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/Window.h"

namespace {

// A memory DC with its own bitmap, filled with one colour.
class Canvas {
public:
    // The bitmap must be selected before the fill, since a memory DC draws into whatever bitmap it
    // holds. The object selected before is kept, so that the destructor can put it back.
    Canvas(int width, int height, COLORREF background) : dc_(CreateCompatibleDC(nullptr))
    {
        bitmap_ = CreateCompatibleBitmap(dc_, width, height);
        previous_ = SelectObject(dc_, bitmap_);
        platform::fillSolidRect(dc_, RECT{0, 0, width, height}, background);
    }
    ~Canvas()
    {
        // The order matters: a bitmap cannot be deleted while a DC holds it, so the DC gets its
        // first bitmap back before anything is deleted.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

TEST(GdiPixels, FillRectColoursExactlyTheRectangleClippedToTheBitmap)
{
    Canvas canvas(10, 8, white);
    HBRUSH brush = CreateSolidBrush(red);
    // The rectangle starts left of the bitmap and ends far below it. Right and bottom are
    // exclusive, so what remains is columns 0 to 3 and rows 2 to 7.
    const RECT area{-3, 2, 4, 100};
    EXPECT_NE(FillRect(canvas.dc(), &area, brush), 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(GetPixel(canvas.dc(), x, y), (x < 4 && y >= 2) ? red : white) << x << "," << y;
    DeleteObject(brush);
}

TEST(GdiPixels, FillRectTakesStockBrushesAndSystemColourIndexes)
{
    Canvas canvas(4, 4, red);
    const RECT all{0, 0, 4, 4};
    FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), RGB(0, 0, 0));
    // A system colour can be passed in place of a brush as its index plus one. The added one keeps
    // index 0 apart from a null brush, which is refused below.
    FillRect(canvas.dc(), &all, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), GetSysColor(COLOR_BTNFACE));
    // The null brush paints nothing and the call returns 0, so the pixel keeps the button face
    // colour from the fill before.
    EXPECT_EQ(FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 0);
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(FillRect(canvas.dc(), &all, nullptr), 0);
}

TEST(GdiPixels, PixelAccessOutsideTheBitmapIsInvalid)
{
    Canvas canvas(5, 3, white);
    // In a bitmap of 5 by 3 the last valid pixel is (4, 2). The points lie one step past each
    // edge, at the far corner, and far away.
    const struct {
        int x, y;
    } outside[] = {{-1, 0}, {0, -1}, {5, 0}, {0, 3}, {5, 3}, {1000, -1000}};
    for (const auto& point : outside) {
        EXPECT_EQ(GetPixel(canvas.dc(), point.x, point.y), CLR_INVALID) << point.x << "," << point.y;
        EXPECT_EQ(SetPixel(canvas.dc(), point.x, point.y, red), CLR_INVALID) << point.x << "," << point.y;
    }
    // SetPixel returns the colour it has set, so success and CLR_INVALID can be told apart.
    EXPECT_EQ(SetPixel(canvas.dc(), 4, 2, red), red);
    EXPECT_EQ(GetPixel(canvas.dc(), 4, 2), red);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}

TEST(GdiPixels, BitBltCopiesOnlyWhatTheSourceHasAndKeepsTheRest)
{
    // A 3 x 2 source copied with a 6 x 4 extent, as a picture wider than its bitmap is painted.
    Canvas source(3, 2, red);
    SetPixel(source.dc(), 2, 1, blue);
    Canvas destination(8, 6, white);
    // Only the 3 x 2 pixels of the source arrive, in columns 1 to 3 and rows 1 to 2. The rest of
    // the 6 x 4 extent stays white, and the blue source pixel (2, 1) lands at (3, 2).
    EXPECT_TRUE(BitBlt(destination.dc(), 1, 1, 6, 4, source.dc(), 0, 0, SRCCOPY));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            COLORREF expected = white;
            if (x >= 1 && x < 4 && y >= 1 && y < 3)
                expected = (x == 3 && y == 2) ? blue : red;
            EXPECT_EQ(GetPixel(destination.dc(), x, y), expected) << x << "," << y;
        }
    }
}

TEST(GdiPixels, BitBltClipsAtTheDestinationEdgesAndFromSourceOffsets)
{
    Canvas source(4, 4, red);
    SetPixel(source.dc(), 3, 3, blue);
    Canvas destination(4, 4, white);
    EXPECT_TRUE(BitBlt(destination.dc(), -2, -2, 4, 4, source.dc(), 1, 1, SRCCOPY));
    // Source (3, 3) lands at destination (0, 0); nothing else of the source is inside.
    EXPECT_EQ(GetPixel(destination.dc(), 0, 0), blue);
    // This pixel would need source (4, 3), one column past the source's edge, so it keeps its
    // colour.
    EXPECT_EQ(GetPixel(destination.dc(), 1, 0), white);
    EXPECT_EQ(GetPixel(destination.dc(), 0, 1), white);
    // The operation code differs from SRCCOPY and is refused, as is a null source. Neither call
    // reports a partial success.
    EXPECT_FALSE(BitBlt(destination.dc(), 0, 0, 4, 4, source.dc(), 0, 0, 0x00EE0086u));
    EXPECT_FALSE(BitBlt(destination.dc(), 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
}

TEST(GdiPixels, BitBltWithinOneBitmapReadsBeforeItWrites)
{
    Canvas canvas(4, 1, white);
    for (int x = 0; x < 4; ++x)
        SetPixel(canvas.dc(), x, 0, RGB(x, 0, 0));
    // The row 0, 1, 2, 3 is moved one to the right over itself and must become 0, 0, 1, 2. A plain
    // copy from left to right would read pixels it had just written and leave 0 everywhere.
    EXPECT_TRUE(BitBlt(canvas.dc(), 1, 0, 3, 1, canvas.dc(), 0, 0, SRCCOPY));
    const std::vector<COLORREF> expected{RGB(0, 0, 0), RGB(0, 0, 0), RGB(1, 0, 0), RGB(2, 0, 0)};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(GetPixel(canvas.dc(), x, 0), expected[x]) << x;
}

TEST(GdiPixels, ThreeDimensionalFrameHasItsTwoColoursOnTheEdgesOnly)
{
    Canvas canvas(6, 5, white);
    // The first colour takes the top and left edges, the second the bottom and right. The corners
    // they share, (5, 0) and (0, 4), get the second colour, so the top edge ends at x = 4 and the
    // left edge at y = 3.
    platform::draw3dRect(canvas.dc(), RECT{0, 0, 6, 5}, RGB(0, 0, 0), red);
    EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc(), 4, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc(), 0, 3), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc(), 5, 0), red);
    EXPECT_EQ(GetPixel(canvas.dc(), 0, 4), red);
    EXPECT_EQ(GetPixel(canvas.dc(), 5, 4), red);
    EXPECT_EQ(GetPixel(canvas.dc(), 3, 4), red);
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 5; ++x)
            EXPECT_EQ(GetPixel(canvas.dc(), x, y), white) << x << "," << y;
}

TEST(GdiBitmaps, CreateBitmapReadsPaddedBlueGreenRedRows)
{
    // 3 pixels of 3 bytes make 9 bytes a row, padded to 10.
    const unsigned char bits[] = {
        0, 0, 255, 0, 255, 0, 255, 0, 0, 0xEE,  //
        1, 2, 3,   4, 5,   6, 7,   8, 9, 0xEE,
    };
    // Rows run from the top down and each pixel is stored as blue, green, red, so the bytes 7, 8,
    // 9 read back as RGB(9, 8, 7). A row length of 9 instead of 10 would shift the second row and
    // bring a filler byte into it.
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 24, bits);
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(9, 8, 7));
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(GdiBitmaps, GetObjectDescribesTheGeometry)
{
    // A row is rounded up to an even number of bytes: 143 pixels of 3 bytes make 429, stored as
    // 430, while 160 x 3 = 480 and 3 x 4 = 12 are even already.
    const struct {
        int width, height;
        UINT bitsPerPixel;
        LONG widthBytes;
    } cases[] = {{160, 160, 24, 480}, {143, 53, 24, 430}, {3, 1, 32, 12}};
    for (const auto& c : cases) {
        HBITMAP bitmap = CreateBitmap(c.width, c.height, 1, c.bitsPerPixel, nullptr);
        BITMAP description{};
        EXPECT_EQ(GetObjectA(bitmap, sizeof description, &description), static_cast<int>(sizeof description));
        EXPECT_EQ(description.bmWidth, c.width);
        EXPECT_EQ(description.bmHeight, c.height);
        EXPECT_EQ(description.bmPlanes, 1);
        EXPECT_EQ(description.bmBitsPixel, c.bitsPerPixel);
        EXPECT_EQ(description.bmWidthBytes, c.widthBytes);
        DeleteObject(bitmap);
    }
    BITMAP description{};
    EXPECT_EQ(GetObjectA(nullptr, sizeof description, &description), 0);
    // A brush is a valid object but not a bitmap, so asking for a bitmap's description gives 0
    // just as a null handle does.
    EXPECT_EQ(GetObjectA(GetStockObject(WHITE_BRUSH), sizeof description, &description), 0);
}

TEST(GdiBitmaps, ImpossibleBitmapsAreNull)
{
    // The cases are a zero width, a negative height, two planes, a depth of 8 bits, and a size
    // whose pixel count of 10,000,000,000 does not fit in 32 bits.
    const struct {
        int width, height;
        UINT planes, bitsPerPixel;
    } cases[] = {{0, 5, 1, 24}, {5, -1, 1, 24}, {5, 5, 2, 24}, {5, 5, 1, 8}, {100000, 100000, 1, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(CreateBitmap(c.width, c.height, c.planes, c.bitsPerPixel, nullptr), nullptr)
            << c.width << "x" << c.height << " planes " << c.planes << " bpp " << c.bitsPerPixel;
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 0), nullptr);
}

TEST(GdiBitmaps, ABitmapBelongsToOneDcAndIsNotDeletedWhileSelected)
{
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    // This is the bitmap the DC started with. Selecting it again is the way to free the test's
    // bitmap without deleting the DC.
    HGDIOBJ initial = SelectObject(first, bitmap);
    ASSERT_NE(initial, nullptr);
    // The first DC still holds the bitmap. The refused selection leaves it there, as the return
    // value two lines further down confirms.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SelectObject(first, initial), bitmap);
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    // Deleting the DC also lets go of the bitmap it holds, so the bitmap can be deleted next
    // without selecting another object first.
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_TRUE(DeleteObject(bitmap));
    // The handle died with the first deletion, so a second one is reported as a failure; the same
    // goes for the DC below.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_FALSE(DeleteDC(first));
}

TEST(GdiObjects, StockObjectsSurviveDeletion)
{
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    ASSERT_NE(black, nullptr);
    // The call reports success but the brush stays usable, as the fill below shows, so code that
    // deletes each brush it was given does no harm to stock ones.
    EXPECT_TRUE(DeleteObject(black));
    Canvas canvas(2, 2, white);
    const RECT all{0, 0, 2, 2};
    EXPECT_NE(FillRect(canvas.dc(), &all, static_cast<HBRUSH>(black)), 0);
    EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetStockObject(9999), nullptr);
}

TEST(GdiObjects, ColourAndModeSettersReturnThePreviousValue)
{
    Canvas canvas(1, 1, white);
    // A new DC starts with black text on an opaque white background, and these are the values the
    // first calls hand back.
    EXPECT_EQ(SetTextColor(canvas.dc(), red), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(canvas.dc()), red);
    EXPECT_EQ(SetBkColor(canvas.dc(), blue), white);
    EXPECT_EQ(GetBkColor(canvas.dc()), blue);
    EXPECT_EQ(SetBkMode(canvas.dc(), TRANSPARENT), OPAQUE);
    // An unknown mode returns 0 and changes nothing: the DC stays TRANSPARENT.
    EXPECT_EQ(SetBkMode(canvas.dc(), 77), 0);
    EXPECT_EQ(GetBkMode(canvas.dc()), TRANSPARENT);
    EXPECT_EQ(SetTextColor(nullptr, red), CLR_INVALID);
}

TEST(SystemColours, ClassicSchemeAndChangesForTheWholeDesktop)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), RGB(0, 0, 0));
    // An index out of range gives 0, which is also the value of black, so the result alone does
    // not reveal the error.
    EXPECT_EQ(GetSysColor(-1), 0u);

    const int elements[] = {COLOR_BTNFACE, 99};
    const COLORREF colours[] = {red, blue};
    // Element 99 does not exist and makes the whole call fail. The button face comes before it in
    // the list and still keeps its colour, so either the full list is applied or none of it. With
    // a count of 1 only the valid entry is read.
    EXPECT_FALSE(SetSysColors(2, elements, colours));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_TRUE(SetSysColors(1, elements, colours));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), red);
    // System colours are shared by the whole desktop, so the red button face would otherwise carry
    // over into later tests in the same process.
    platform::resetDesktop();
}

TEST(SystemMetrics, ScreenAndIconSizes)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
    // An unknown index gives 0 and not an error.
    EXPECT_EQ(GetSystemMetrics(-5), 0);
}

}  // namespace
