/*
 * Tracks for each window one rectangle that still needs painting, and delivers WM_PAINT for it.
 * Invalidating grows the rectangle and validating clears it, while a counter of invalidations lets
 * sendPaint tell a request made during painting from one that was there before. The exported
 * functions look up the handle and leave the record to these helpers.
 */
#include "platform/window/Invalidation.h"

#include "platform/window/DesktopState.h"
#include "platform/window/Messages.h"
#include "platform/window/UpdateRegion.h"
#include "platform/window/WindowOps.h"

#include <algorithm>

using platform::detail::Window;
using platform::detail::WindowTable;

namespace {

bool isEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

RECT intersection(const RECT& a, const RECT& b)
{
    // Rectangles that do not overlap give right below left or bottom below top, which isEmpty
    // recognizes.
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

RECT boundingUnion(const RECT& a, const RECT& b)
{
    // Also takes in the space between the two: (0,0,10,10) and (90,90,100,100) become
    // (0,0,100,100).
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

bool covers(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

}  // namespace

namespace platform::detail {

void invalidate(Window& window, const RECT* area)
{
    const RECT added = area ? intersection(*area, window.clientRect()) : window.clientRect();
    if (isEmpty(added))
        return;
    // Without a pending paint the stored area is an empty rectangle at the origin, and a union
    // with it would stretch the new area to the top left corner.
    window.updateArea = window.needsPaint ? boundingUnion(window.updateArea, added) : added;
    window.needsPaint = true;
    ++window.invalidations;
}

void validate(Window& window)
{
    window.needsPaint = false;
    window.updateArea = RECT{};
}

LRESULT sendPaint(HWND handle)
{
    Window* window = WindowTable::instance().find(handle);
    if (!window)
        return 0;
    const std::uint64_t invalidationsBefore = window->invalidations;
    const LRESULT result = window->procedure(handle, WM_PAINT, 0, 0);
    // The procedure may have destroyed the window, so the old pointer cannot be used any more.
    window = WindowTable::instance().find(handle);
    // A procedure that ignores WM_PAINT would otherwise get it again without end. If it
    // invalidated the window while painting, the counter has moved and the new request stays
    // pending.
    if (window && window->needsPaint && window->invalidations == invalidationsBefore)
        validate(*window);
    return result;
}

}  // namespace platform::detail

extern "C" {

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL)
{
    auto& table = WindowTable::instance();
    if (!handle) {
        for (HWND each : table.allWindows())
            platform::detail::invalidate(*table.find(each), rect);
        return TRUE;
    }
    Window* window = table.find(handle);
    if (!window)
        return FALSE;
    platform::detail::invalidate(*window, rect);
    return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT* rect)
{
    Window* window = WindowTable::instance().find(handle);
    if (!window)
        return FALSE;
    if (!rect || covers(*rect, window->updateArea))
        platform::detail::validate(*window);
    return TRUE;
}

BOOL UpdateWindow(HWND handle)
{
    Window* window = WindowTable::instance().find(handle);
    if (!window)
        return FALSE;
    // A hidden window is not painted but keeps its pending area for later, and the call still
    // succeeds.
    if (window->needsPaint && platform::detail::isVisible(handle))
        platform::detail::sendPaint(handle);
    return TRUE;
}

BOOL GetUpdateRect(HWND handle, RECT* rect, BOOL)
{
    const Window* window = WindowTable::instance().find(handle);
    if (!window)
        return FALSE;
    if (rect)
        *rect = window->needsPaint ? window->updateArea : RECT{};
    return window->needsPaint ? TRUE : FALSE;
}

}  // extern "C"

namespace platform {

bool takeUpdateArea(HWND handle, RECT* area)
{
    Window* window = detail::WindowTable::instance().find(handle);
    if (!window)
        return false;
    // The area has to be copied out before validate clears it.
    if (area)
        *area = window->needsPaint ? window->updateArea : RECT{};
    detail::validate(*window);
    return true;
}

}  // namespace platform
