/*
 * Creates bitmaps backed by a PixelSurface and describes them to callers. Both creation calls
 * check the size, make a black surface and register it through createBitmap in the shared GDI
 * object table. The stated bit depth matters only for reading the initial bits and for
 * GetObjectA's answer.
 */
#include "platform/gdi/Bitmaps.h"

#include <cstring>

namespace platform::gdi {

HBITMAP createBitmap(std::shared_ptr<PixelSurface> surface, WORD bitsPerPixel)
{
    return toHandle<HBITMAP>(GdiObjectTable::instance().add(BitmapObject{std::move(surface), bitsPerPixel, nullptr}));
}

namespace {

// Rows of device-dependent bitmaps are padded to whole 16-bit words.
long long bytesPerRow(long long width, int bitsPerPixel)
{
    // Adding 15 before dividing rounds up to whole words: 3 pixels at 24 bits are 72 bits, (72 +
    // 15) / 16 = 5 words, so 10 bytes.
    return (width * bitsPerPixel + 15) / 16 * 2;
}

// Expects rows from top to bottom, each bytesPerRow long, with bytes in blue, green, red order. At
// 32 bits the fourth byte is skipped. The buffer must cover height times stride, as its size
// cannot be checked here.
void copyBits(PixelSurface& surface, int bitsPerPixel, const std::uint8_t* bits)
{
    const int bytesPerPixel = bitsPerPixel / 8;
    const long long stride = bytesPerRow(surface.width(), bitsPerPixel);
    for (int y = 0; y < surface.height(); ++y) {
        const std::uint8_t* source = bits + y * stride;
        for (int x = 0; x < surface.width(); ++x, source += bytesPerPixel)
            surface.setPixel(x, y, RGB(source[2], source[1], source[0]));
    }
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

extern "C" {

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1 || (bitsPerPixel != 24 && bitsPerPixel != 32) || !PixelSurface::acceptableSize(width, height))
        return nullptr;
    auto surface = std::make_shared<PixelSurface>(width, height, RGB(0, 0, 0));
    if (bits != nullptr)
        copyBits(*surface, static_cast<int>(bitsPerPixel), static_cast<const std::uint8_t*>(bits));
    return createBitmap(std::move(surface), static_cast<WORD>(bitsPerPixel));
}

// Every surface of this desktop is 24-bit colour, so a compatible bitmap is too, whatever the DC holds.
HBITMAP CreateCompatibleBitmap(HDC reference, int width, int height)
{
    // A null reference is accepted; a handle that is not a DC is refused.
    if (reference != nullptr && findDeviceContext(reference) == nullptr)
        return nullptr;
    if (!PixelSurface::acceptableSize(width, height))
        return nullptr;
    return createBitmap(std::make_shared<PixelSurface>(width, height, RGB(0, 0, 0)), 24);
}

int GetObjectA(HGDIOBJ object, int bufferSize, LPVOID buffer)
{
    const auto* bitmap = GdiObjectTable::instance().find<BitmapObject>(object);
    if (bitmap == nullptr)
        return 0;
    // A null buffer asks for the size needed, whatever bufferSize says.
    if (buffer == nullptr)
        return sizeof(BITMAP);
    if (bufferSize < static_cast<int>(sizeof(BITMAP)))
        return 0;
    // bmType and bmBits stay zero, so callers get no pointer to the pixels.
    BITMAP description{};
    description.bmWidth = bitmap->surface->width();
    description.bmHeight = bitmap->surface->height();
    description.bmWidthBytes = static_cast<LONG>(bytesPerRow(description.bmWidth, bitmap->bitsPerPixel));
    description.bmPlanes = 1;
    description.bmBitsPixel = bitmap->bitsPerPixel;
    std::memcpy(buffer, &description, sizeof description);
    return sizeof(BITMAP);
}

}  // extern "C"
