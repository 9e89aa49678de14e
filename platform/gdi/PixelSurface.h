#pragma once
// A rectangle of 24-bit RGB pixels: the storage behind every bitmap and every window's client area.

#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace platform::gdi {

RECT intersection(const RECT& a, const RECT& b);
bool isEmpty(const RECT& rect);
RECT offsetBy(const RECT& rect, int dx, int dy);

class PixelSurface {
public:
    PixelSurface(int width, int height, COLORREF fill);

    int width() const { return width_; }
    int height() const { return height_; }
    RECT bounds() const { return RECT{0, 0, width_, height_}; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Callers keep (x, y) inside the surface.
    COLORREF pixel(int x, int y) const;
    void setPixel(int x, int y, COLORREF colour);
    // Mixes `colour` over the pixel by `coverage` out of 255 (anti-aliased glyph edges).
    void blend(int x, int y, COLORREF colour, std::uint8_t coverage);

    // Clipped to the surface.
    void fill(const RECT& area, COLORREF colour);

    // Red, green and blue bytes of one row, left to right.
    const std::uint8_t* row(int y) const { return &pixels_[static_cast<std::size_t>(y) * width_ * 3]; }
    std::uint8_t* row(int y) { return &pixels_[static_cast<std::size_t>(y) * width_ * 3]; }

    // Whether a surface of this size may be made: bad sizes from outside must not exhaust memory.
    static bool acceptableSize(long long width, long long height);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace platform::gdi
