/*
 * Stores pixels as packed red, green and blue bytes, row after row without padding, so a pixel
 * lies at its row start plus x * 3. Rectangles are half-open: right and bottom lie just outside.
 * fill clips its area to the surface, while pixel, setPixel and blend index the storage directly
 * without a bounds check.
 */
#include "platform/gdi/PixelSurface.h"

#include <algorithm>

namespace platform::gdi {

RECT intersection(const RECT& a, const RECT& b)
{
    RECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    // Rectangles that don't overlap give crossed edges: spans 0..10 and 20..30 yield left 20,
    // right 10. Every empty result becomes the same zero rectangle.
    if (isEmpty(result))
        return RECT{0, 0, 0, 0};
    return result;
}

bool isEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

RECT offsetBy(const RECT& rect, int dx, int dy)
{
    return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// Negative sizes become 0. The buffer size reads width_ and height_, so both must stay declared
// before pixels_.
PixelSurface::PixelSurface(int width, int height, COLORREF fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(static_cast<std::size_t>(width_) * height_ * 3)
{
    this->fill(bounds(), fill);
}

COLORREF PixelSurface::pixel(int x, int y) const
{
    const std::uint8_t* p = row(y) + static_cast<std::ptrdiff_t>(x) * 3;
    return RGB(p[0], p[1], p[2]);
}

void PixelSurface::setPixel(int x, int y, COLORREF colour)
{
    std::uint8_t* p = row(y) + static_cast<std::ptrdiff_t>(x) * 3;
    p[0] = GetRValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetBValue(colour);
}

void PixelSurface::blend(int x, int y, COLORREF colour, std::uint8_t coverage)
{
    std::uint8_t* p = row(y) + static_cast<std::ptrdiff_t>(x) * 3;
    const std::uint8_t target[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    // Adding 127 rounds to the nearest value: 0 towards 200 at coverage 127 is 25400, plus 127 is
    // 25527, and / 255 gives 100 instead of 99. Coverage 0 keeps the pixel, 255 replaces it.
    for (int channel = 0; channel < 3; ++channel)
        p[channel] =
            static_cast<std::uint8_t>((p[channel] * (255 - coverage) + target[channel] * coverage + 127) / 255);
}

void PixelSurface::fill(const RECT& area, COLORREF colour)
{
    // Written in place rather than pixel by pixel through setPixel: filling is most of every repaint.
    const RECT clipped = intersection(area, bounds());
    const std::uint8_t channels[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        std::uint8_t* p = row(y) + static_cast<std::ptrdiff_t>(clipped.left) * 3;
        for (int x = clipped.left; x < clipped.right; ++x, p += 3)
            std::copy(channels, channels + 3, p);
    }
}

bool PixelSurface::acceptableSize(long long width, long long height)
{
    constexpr long long maximumSide = 16384;
    constexpr long long maximumPixels = 1LL << 26;
    // The sides are checked first, so the product cannot overflow. The pixel limit still matters:
    // 16384 x 4096 just fits, 16384 x 4097 does not.
    return width > 0 && height > 0 && width <= maximumSide && height <= maximumSide && width * height <= maximumPixels;
}

}  // namespace platform::gdi
