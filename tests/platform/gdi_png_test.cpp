// Pictures written as PNG files and read back.

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "platform/gdi/gdi.h"

namespace {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgb;
    COLORREF pixel(int x, int y) const
    {
        const png_byte* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return RGB(p[0], p[1], p[2]);
    }
};

bool readPng(const std::filesystem::path& path, PngImage& image)
{
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&reader, path.c_str()))
        return false;
    reader.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(reader.width);
    image.height = static_cast<int>(reader.height);
    image.rgb.resize(PNG_IMAGE_SIZE(reader));
    return png_image_finish_read(&reader, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

TEST(GdiPng, BitmapWrittenAndReadBack)
{
    const auto folder = std::filesystem::temp_directory_path() / ("orbidesk_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 7, 3);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    platform::fillSolidRect(dc, RECT{0, 0, 7, 3}, RGB(255, 255, 0));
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

    EXPECT_FALSE(platform::saveBitmapToPng(bitmap, (folder / "missing" / "picture.png").c_str()));
    EXPECT_FALSE(platform::saveBitmapToPng(nullptr, (folder / "none.png").c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));
    DeleteObject(bitmap);
    std::filesystem::remove_all(folder);
}

}  // namespace
