#pragma once
// Writing pixels out as PNG files, so people and tests can look at what was drawn.

#include "platform/gdi/PixelSurface.h"

namespace platform::gdi {

// Writes `region` of the surface (clipped to it) as an 8-bit RGB PNG; false when the region is empty
// or the file cannot be written (a partly written file is removed).
bool writePng(const PixelSurface& surface, const RECT& region, const char* path);

}  // namespace platform::gdi
