/*
 * Maps windows to the pixels they draw on. placement finds the top-level window, works out the
 * visible rectangle through windowArea and gets the shared surface from surfaceOf, which creates
 * or resizes it on demand. Positions are differences between screen origins, so nesting depth does
 * not matter. The result is a snapshot: moving or resizing a window afterwards does not change a
 * placement already handed out.
 */
#include "platform/gdi/WindowSurfaces.h"

#include "platform/desktop/Desktop.h"

#include <algorithm>

#include "platform/gdi/SystemMetrics.h"
#include "platform/window/Window.h"

namespace platform::gdi {

namespace {

bool isChildWindow(HWND window)
{
    return (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & WS_CHILD) != 0;
}

// Climbs while the window has the child style, so a popup counts as top-level. A child without a
// parent ends the climb and is treated as top-level itself.
HWND topLevelOf(HWND window)
{
    while (isChildWindow(window)) {
        const HWND parent = GetAncestor(window, GA_PARENT);
        if (parent == nullptr)
            break;
        window = parent;
    }
    return window;
}

POINT screenOrigin(HWND window)
{
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return origin;
}

// The window's rectangle in the coordinates of the surface whose top-left is `surfaceOrigin` on screen.
RECT rectangleOn(HWND window, const POINT& surfaceOrigin)
{
    RECT client{};
    GetClientRect(window, &client);
    const POINT origin = screenOrigin(window);
    return offsetBy(client, origin.x - surfaceOrigin.x, origin.y - surfaceOrigin.y);
}

}  // namespace

WindowSurfaces& WindowSurfaces::instance()
{
    return platform::detail::Desktop::current().windowSurfaces;
}

// Returns the window's surface at its current client size. After a resize, holders of the old
// pointer keep the old surface alive but no longer draw on the one in use.
std::shared_ptr<PixelSurface> WindowSurfaces::surfaceOf(HWND topLevel)
{
    // Windows that are gone leave their surfaces behind; drop them when another is needed.
    std::erase_if(surfaces_, [](const auto& entry) { return !IsWindow(entry.first); });

    RECT client{};
    GetClientRect(topLevel, &client);
    // The lower bound gives a window with an empty client area a 1 x 1 surface; the upper bounds
    // limit the memory taken.
    const int width = std::clamp<int>(client.right, 1, 16384);
    const int height = std::clamp<int>(client.bottom, 1, 4096);
    auto& surface = surfaces_[topLevel];
    if (surface == nullptr || surface->width() != width || surface->height() != height) {
        // The overlap of old and new is copied and the rest keeps the button face colour, so
        // earlier drawing survives a resize without a repaint.
        auto resized = std::make_shared<PixelSurface>(width, height, GetSysColor(COLOR_BTNFACE));
        if (surface != nullptr) {
            const RECT kept = intersection(surface->bounds(), resized->bounds());
            for (int y = kept.top; y < kept.bottom; ++y)
                for (int x = kept.left; x < kept.right; ++x)
                    resized->setPixel(x, y, surface->pixel(x, y));
        }
        surface = std::move(resized);
    }
    return surface;
}

bool WindowSurfaces::windowArea(HWND window, RECT& area, HWND& topLevel)
{
    if (!IsWindow(window))
        return false;
    topLevel = topLevelOf(window);
    const POINT surfaceOrigin = screenOrigin(topLevel);
    area = rectangleOn(window, surfaceOrigin);
    // Clips to each ancestor up to and including the top-level window. A child spanning 50 to 150
    // in a parent 100 wide keeps 50 to 100; one wholly outside ends up with an empty area.
    for (HWND ancestor = window; ancestor != topLevel && ancestor != nullptr;) {
        ancestor = GetAncestor(ancestor, GA_PARENT);
        if (ancestor != nullptr)
            area = intersection(area, rectangleOn(ancestor, surfaceOrigin));
    }
    return true;
}

bool WindowSurfaces::placement(HWND window, WindowPlacement& placement)
{
    if (window == nullptr) {
        // The screen surface is made once, on first use, so later changes to the desktop colour do
        // not reach it.
        if (screen_ == nullptr)
            screen_ = std::make_shared<PixelSurface>(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                                     GetSysColor(COLOR_DESKTOP));
        placement = WindowPlacement{screen_, {0, 0}, screen_->bounds(), {}, nullptr};
        return true;
    }
    RECT area{};
    HWND topLevel = nullptr;
    if (!windowArea(window, area, topLevel))
        return false;
    const POINT surfaceOrigin = screenOrigin(topLevel);
    const POINT origin = screenOrigin(window);
    // The origin is not clipped, unlike the area: a child placed at -10 keeps origin -10 while its
    // clip starts at 0, so its drawing is cut off rather than shifted.
    placement = WindowPlacement{
        surfaceOf(topLevel), {origin.x - surfaceOrigin.x, origin.y - surfaceOrigin.y}, area, {}, topLevel};
    // Direct children are enough, since deeper descendants are clipped to their parents'
    // rectangles.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child))
            placement.excluded.push_back(intersection(rectangleOn(child, surfaceOrigin), area));
    return true;
}

}  // namespace platform::gdi
