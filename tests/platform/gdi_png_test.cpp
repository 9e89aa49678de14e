// Pictures written as PNG files and read back.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gdi/Gdi.h"
#include "tests/platform/PngImage.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

TEST(GdiPng, BitmapWrittenAndReadBack)
{
    const TemporaryDirectory folder;
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 7, 3);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    platform::fillSolidRect(dc, RECT{0, 0, 7, 3}, RGB(255, 255, 0));
    // The odd pixel sits in the last column of the last row, so a file written upside down,
    // mirrored or with a wrong row length reads back a different colour at (6, 2).
    SetPixel(dc, 6, 2, RGB(10, 20, 30));
    SelectObject(dc, previous);
    DeleteDC(dc);

    const auto path = folder / "picture.png";
    ASSERT_TRUE(platform::saveBitmapToPng(bitmap, path.c_str()));
    PngImage image;
    ASSERT_TRUE(readPng(path, image));
    EXPECT_EQ(image.width, 7);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.pixel(0, 0), RGB(255, 255, 0));
    EXPECT_EQ(image.pixel(6, 2), RGB(10, 20, 30));

    // A folder that does not exist and a null bitmap both give false, and the null bitmap leaves
    // no file behind.
    EXPECT_FALSE(platform::saveBitmapToPng(bitmap, (folder / "missing" / "picture.png").c_str()));
    EXPECT_FALSE(platform::saveBitmapToPng(nullptr, (folder / "none.png").c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));
    DeleteObject(bitmap);
}

}  // namespace
