// Drawing on windows: window DCs, BeginPaint/EndPaint and rendering a window to a PNG file.

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/PngWriter.h"
#include "platform/gdi/WindowSurfaces.h"
#include "platform/gdi/WindowPainting.h"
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

bool renderWindowToPng(HWND window, const char* path)
{
    RECT area{};
    HWND topLevel = nullptr;
    if (!WindowSurfaces::instance().windowArea(window, area, topLevel))
        return false;
    deliverPendingPaints(topLevel);
    // Paints may have moved or destroyed the window.
    if (!WindowSurfaces::instance().windowArea(window, area, topLevel))
        return false;
    WindowPlacement placement;
    WindowSurfaces::instance().placement(topLevel, placement);
    return gdi::writePng(*placement.surface, area, path);
}

}  // namespace platform
