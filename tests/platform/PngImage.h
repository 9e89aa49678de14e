#pragma once
// A PNG file read back as 24-bit RGB rows, so tests can check what the platform wrote pixel by pixel.

#include <png.h>

#include <cstddef>
#include <filesystem>
#include <vector>

#include "platform/Types.h"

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

// False when the file is missing or is no PNG.
inline bool readPng(const std::filesystem::path& path, PngImage& image)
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
