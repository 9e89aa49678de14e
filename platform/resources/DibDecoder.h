#pragma once
// Reading the device-independent bitmaps that BMP files and icon files hold. Everything is checked
// against the size of the data: a broken file gives nothing, never a read past its end.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/PixelSurface.h"

namespace platform::resources {

struct DecodedImage {
    std::shared_ptr<gdi::PixelSurface> pixels;
    WORD bitsPerPixel;
    // Icons only: per pixel (row by row from the top), whether the icon's mask lets it show.
    std::vector<bool> opaque;
};

// A BMP file ("BM" header, then an uncompressed 24- or 32-bit bitmap).
std::optional<DecodedImage> decodeBmpFile(std::span<const std::uint8_t> file);

// One image of an icon file: a bitmap of twice the icon's height, colour rows then the mask rows.
std::optional<DecodedImage> decodeIconImage(std::span<const std::uint8_t> image);

}  // namespace platform::resources
