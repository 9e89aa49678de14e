#pragma once
// Writing pixels out as PNG files, so people and tests can look at what was drawn.

#include "platform/gdi/PixelSurface.h"

#include <string>

namespace platform::gdi {

// Writes `region` of the surface (clipped to it) as an 8-bit RGB PNG; false when the region is empty
// or the file cannot be written (a partly written file is removed).
bool writePng(const PixelSurface& surface, const RECT& region, const char* path);
// The bytes of an 8-bit RGB PNG of `height` rows of `width` pixels, row y starting at rgb + y * stride;
// empty when the size is empty or the encoder fails.
std::string encodePng(const std::uint8_t* rgb, int width, int height, std::size_t stride);

}  // namespace platform::gdi
