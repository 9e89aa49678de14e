// Drawing on windows: window DCs, BeginPaint/EndPaint and rendering a window to a PNG file.

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/PngWriter.h"
#include "platform/gdi/WindowPainting.h"
#include "platform/gdi/WindowSurfaces.h"
#include "platform/window/Invalidation.h"
#include "platform/window/UpdateRegion.h"
#include "platform/window/Window.h"

using namespace platform::gdi;

namespace {

HDC windowDeviceContext(HWND window)
{
    WindowPlacement placement;
    if (!WindowSurfaces::instance().placement(window, placement))
        return nullptr;
    DeviceContext dc;
    dc.surface = placement.surface;
    dc.window = window;
    dc.origin = placement.origin;
    dc.clip = placement.clip;
    dc.excluded = std::move(placement.excluded);
    return createDeviceContext(std::move(dc));
}

// The window and its descendants, each parent before its children and siblings from the bottom of the
// z-order up, which is the order in which their paints leave the right picture on top.
void collectPaintOrder(HWND window, std::vector<HWND>& order)
{
    order.push_back(window);
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    std::for_each(children.rbegin(), children.rend(), [&](HWND child) { collectPaintOrder(child, order); });
}

// A paint may invalidate other windows; a few rounds settle any sane window tree, and a window that
// invalidates itself on every paint cannot hold the rendering forever.
void deliverPendingPaints(HWND topLevel)
{
    constexpr int maximumRounds = 8;
    for (int round = 0; round < maximumRounds; ++round) {
        std::vector<HWND> order;
        collectPaintOrder(topLevel, order);
        bool painted = false;
        for (HWND window : order) {
            if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) {
                UpdateWindow(window);
                painted = true;
            }
        }
        if (!painted)
            return;
    }
}

}  // namespace

extern "C" {

HDC GetDC(HWND window)
{
    return windowDeviceContext(window);
}

int ReleaseDC(HWND, HDC dc)
{
    return DeleteDC(dc) ? 1 : 0;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    if (paint == nullptr)
        return nullptr;
    std::memset(paint, 0, sizeof *paint);
    if (!platform::takeUpdateArea(window, &paint->rcPaint))
        return nullptr;
    paint->hdc = windowDeviceContext(window);
    return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
    if (paint != nullptr)
        DeleteDC(paint->hdc);
    return TRUE;
}

}  // extern "C"

namespace platform {

namespace {

// The window's rectangle on its top-level surface after every pending paint, with that surface.
bool paintedArea(HWND window, RECT& area, WindowPlacement& placement)
{
    HWND topLevel = nullptr;
    if (!WindowSurfaces::instance().windowArea(window, area, topLevel))
        return false;
    deliverPendingPaints(topLevel);
    // Paints may have moved or destroyed the window.
    if (!WindowSurfaces::instance().windowArea(window, area, topLevel))
        return false;
    return WindowSurfaces::instance().placement(topLevel, placement);
}

}  // namespace

bool renderWindowToPng(HWND window, const char* path)
{
    RECT area{};
    WindowPlacement placement;
    return paintedArea(window, area, placement) && gdi::writePng(*placement.surface, area, path);
}

std::optional<WindowImage> captureWindow(HWND window)
{
    RECT area{};
    WindowPlacement placement;
    if (!paintedArea(window, area, placement))
        return std::nullopt;
    const RECT clipped = gdi::intersection(area, placement.surface->bounds());
    if (gdi::isEmpty(clipped))
        return std::nullopt;
    WindowImage image;
    image.width = clipped.right - clipped.left;
    image.height = clipped.bottom - clipped.top;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
    image.rgb.resize(rowBytes * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row =
            placement.surface->row(clipped.top + y) + static_cast<std::ptrdiff_t>(clipped.left) * 3;
        std::copy(row, row + rowBytes,
                  image.rgb.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
    }
    return image;
}

std::string encodePng(const WindowImage& image)
{
    if (image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
        return {};
    return gdi::encodePng(image.rgb.data(), image.width, image.height, static_cast<std::size_t>(image.width) * 3);
}

}  // namespace platform
