#pragma once
// Creating bitmaps for the other parts of the platform (resources load theirs from files).

#include "platform/gdi/GdiObjects.h"

namespace platform::gdi {

// `bitsPerPixel` is what GetObjectA reports; the pixels are always stored as 24-bit RGB.
HBITMAP createBitmap(std::shared_ptr<PixelSurface> surface, WORD bitsPerPixel);

}  // namespace platform::gdi
