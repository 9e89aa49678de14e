// Pixel access, fills and block copies. Logical coordinates are shifted by the DC's origin onto its
// surface and everything is clipped to the DC's drawable area there.

#include <utility>
#include <vector>

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemMetrics.h"

using namespace platform::gdi;

namespace {

// FillRect also takes a system colour index plus one in place of a brush, as dialog code often does.
bool brushColour(HBRUSH brush, COLORREF& colour)
{
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value >= 1 && value <= COLOR_INFOBK + 1) {
        colour = GetSysColor(static_cast<int>(value - 1));
        return true;
    }
    const auto* object = GdiObjectTable::instance().find<BrushObject>(brush);
    if (object == nullptr || object->hollow)
        return false;
    colour = object->colour;
    return true;
}

void fillLogical(DeviceContext& dc, const RECT& rect, COLORREF colour)
{
    dc.fill(offsetBy(rect, dc.origin.x, dc.origin.y), colour);
}

// The DC and the point on its surface for a logical pixel; a null DC when the handle is no DC or the
// pixel lies outside what it may draw.
std::pair<DeviceContext*, POINT> drawablePixel(HDC handle, int x, int y)
{
    DeviceContext* dc = findDeviceContext(handle);
    if (dc == nullptr)
        return {nullptr, {}};
    const POINT point{x + dc->origin.x, y + dc->origin.y};
    if (!dc->canDraw(point.x, point.y))
        return {nullptr, {}};
    return {dc, point};
}

}  // namespace

extern "C" {

COLORREF GetPixel(HDC handle, int x, int y)
{
    const auto [dc, point] = drawablePixel(handle, x, y);
    if (dc == nullptr)
        return CLR_INVALID;
    return dc->surface->pixel(point.x, point.y);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour)
{
    const auto [dc, point] = drawablePixel(handle, x, y);
    if (dc == nullptr)
        return CLR_INVALID;
    dc->surface->setPixel(point.x, point.y, colour & 0x00FFFFFFu);
    return colour & 0x00FFFFFFu;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush)
{
    DeviceContext* dc = findDeviceContext(handle);
    COLORREF colour = 0;
    if (dc == nullptr || rect == nullptr || !brushColour(brush, colour))
        return 0;
    fillLogical(*dc, *rect, colour);
    return 1;
}

BOOL BitBlt(HDC destinationHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX, int sourceY,
            DWORD rasterOperation)
{
    DeviceContext* destination = findDeviceContext(destinationHandle);
    const DeviceContext* source = findDeviceContext(sourceHandle);
    if (destination == nullptr || source == nullptr || rasterOperation != SRCCOPY)
        return FALSE;
    if (width <= 0 || height <= 0)
        return TRUE;

    // Work in destination surface coordinates; the source maps onto them by a fixed shift. What lies
    // outside the source surface is not copied: the destination keeps its pixels there.
    const RECT target{x + destination->origin.x, y + destination->origin.y, x + destination->origin.x + width,
                      y + destination->origin.y + height};
    const int shiftX = target.left - (sourceX + source->origin.x);
    const int shiftY = target.top - (sourceY + source->origin.y);
    const RECT copied = intersection(intersection(target, destination->drawableArea()),
                                     offsetBy(source->drawableArea(), shiftX, shiftY));
    if (isEmpty(copied))
        return TRUE;

    // Read everything first: source and destination may be the same surface.
    std::vector<COLORREF> pixels;
    pixels.reserve(static_cast<std::size_t>(copied.right - copied.left) * (copied.bottom - copied.top));
    for (int row = copied.top; row < copied.bottom; ++row)
        for (int column = copied.left; column < copied.right; ++column)
            pixels.push_back(source->surface->pixel(column - shiftX, row - shiftY));
    auto next = pixels.begin();
    for (int row = copied.top; row < copied.bottom; ++row)
        for (int column = copied.left; column < copied.right; ++column, ++next)
            if (destination->canDraw(column, row))
                destination->surface->setPixel(column, row, *next);
    return TRUE;
}

}  // extern "C"

namespace platform {

void fillSolidRect(HDC handle, const RECT& rect, COLORREF colour)
{
    if (DeviceContext* dc = findDeviceContext(handle))
        fillLogical(*dc, rect, colour & 0x00FFFFFFu);
}

void draw3dRect(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    fillSolidRect(dc, RECT{rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    fillSolidRect(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    fillSolidRect(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    fillSolidRect(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

}  // namespace platform
