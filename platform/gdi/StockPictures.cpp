/*
 * Draws two 32 x 32 pictures in code, each an image with a mask of the pixels that show. Both
 * start from a blank picture whose mask is all false, then set colour and mask together for every
 * pixel of the shape; the rest stays undrawn.
 */
#include "platform/gdi/StockPictures.h"

namespace platform::gdi {

namespace {
constexpr int pictureSize = 32;

IconObject blankPicture()
{
    IconObject picture;
    picture.image = std::make_shared<PixelSurface>(pictureSize, pictureSize, RGB(0, 0, 0));
    picture.opaque.assign(static_cast<std::size_t>(pictureSize) * pictureSize, false);
    return picture;
}
}  // namespace

// A small window: black frame, dark blue title bar, white client area.
IconObject makeApplicationIcon()
{
    IconObject icon = blankPicture();
    // IconObject holds its image as const, so drawing goes to a separate surface that replaces the
    // blank one at the end.
    auto image = std::make_shared<PixelSurface>(pictureSize, pictureSize, RGB(0, 0, 0));
    for (int y = 3; y < 29; ++y) {
        for (int x = 2; x < 30; ++x) {
            const bool frame = x == 2 || x == 29 || y == 3 || y == 28;
            // The frame test comes first, leaving rows 4 to 8 for the title bar and 9 to 27 for
            // the white area.
            const COLORREF colour = frame ? RGB(0, 0, 0) : y < 9 ? RGB(0, 0, 128) : RGB(255, 255, 255);
            image->setPixel(x, y, colour);
            icon.opaque[y * pictureSize + x] = true;
        }
    }
    icon.image = image;
    return icon;
}

// The usual arrow: white inside a black outline, tip at (0, 0).
IconObject makeArrowCursor()
{
    IconObject cursor = blankPicture();
    auto image = std::make_shared<PixelSurface>(pictureSize, pictureSize, RGB(0, 0, 0));
    constexpr int arrowHeight = 17;
    for (int y = 0; y < arrowHeight; ++y) {
        // Rows 0 to 11 widen from 1 to 12 pixels, then each row loses two: row 12 has 10, and row
        // 16, the last, has 2.
        const int rowWidth = y < 12 ? y + 1 : 12 - (y - 11) * 2;
        for (int x = 0; x < rowWidth && x < pictureSize; ++x) {
            const bool outline = x == 0 || x == rowWidth - 1 || y == arrowHeight - 1;
            image->setPixel(x, y, outline ? RGB(0, 0, 0) : RGB(255, 255, 255));
            cursor.opaque[y * pictureSize + x] = true;
        }
    }
    cursor.image = image;
    return cursor;
}

}  // namespace platform::gdi
