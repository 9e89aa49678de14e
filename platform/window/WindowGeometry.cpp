// Where windows are: rectangles, coordinates between client and screen, moving, sizing and z-order.
#include "platform/window/DesktopState.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowOps.h"

#include <algorithm>

using platform::detail::Window;
using platform::detail::windowTable;

namespace {

// Climbs from the window to just below the desktop, adding each position. Offsets of (5, 5) inside
// (20, 30) inside (100, 100) give (125, 135).
POINT screenOrigin(HWND handle)
{
    POINT origin{0, 0};
    for (Window* window = windowTable().find(handle); window && handle != windowTable().desktop();
         handle = window->parent, window = windowTable().find(handle)) {
        origin.x += window->x;
        origin.y += window->y;
    }
    return origin;
}

// Updates all four fields first and sends messages afterwards, so handlers find consistent
// geometry. The window reference must not be used after the first send, because a handler may free
// it.
void moveAndSize(HWND handle, Window& window, int x, int y, int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const bool moved = x != window.x || y != window.y;
    const bool sized = width != window.width || height != window.height;
    window.x = x;
    window.y = y;
    window.width = width;
    window.height = height;
    if (moved)
        SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(x, y));
    // Skipped if the WM_MOVE handler destroyed the window.
    if (sized && windowTable().find(handle))
        SendMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
}

}  // namespace

extern "C" {

BOOL GetWindowRect(HWND handle, RECT* rect)
{
    const Window* window = windowTable().find(handle);
    if (!window || !rect)
        return FALSE;
    // Right and bottom are origin plus size, so they lie just outside the window: x 10 with width
    // 50 gives right 60.
    const POINT origin = screenOrigin(handle);
    *rect = RECT{origin.x, origin.y, origin.x + window->width, origin.y + window->height};
    return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect)
{
    const Window* window = windowTable().find(handle);
    if (!window || !rect)
        return FALSE;
    *rect = window->clientRect();
    return TRUE;
}

BOOL ClientToScreen(HWND handle, POINT* point)
{
    if (!windowTable().find(handle) || !point)
        return FALSE;
    // Changes the caller's point in place; ScreenToClient subtracts the same origin, so the two
    // undo each other.
    const POINT origin = screenOrigin(handle);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND handle, POINT* point)
{
    if (!windowTable().find(handle) || !point)
        return FALSE;
    const POINT origin = screenOrigin(handle);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint)
{
    Window* window = windowTable().find(handle);
    if (!window || handle == windowTable().desktop())
        return FALSE;
    moveAndSize(handle, *window, x, y, width, height);
    // The pointer is fetched again because the earlier one may be stale after the messages.
    if (repaint && (window = windowTable().find(handle)))
        platform::detail::invalidate(*window, nullptr);
    return TRUE;
}

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    Window* window = windowTable().find(handle);
    if (!window || handle == windowTable().desktop())
        return FALSE;
    // Runs before any resizing or showing, so those handlers see the new z-order.
    if (!(flags & SWP_NOZORDER))
        platform::detail::placeInZOrder(*window, handle, insertAfter);
    // Setting both flags skips the geometry step; setting one keeps that half at its current
    // value.
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        moveAndSize(handle, *window, (flags & SWP_NOMOVE) ? window->x : x, (flags & SWP_NOMOVE) ? window->y : y,
                    (flags & SWP_NOSIZE) ? window->width : width, (flags & SWP_NOSIZE) ? window->height : height);
    }
    // SWP_NOACTIVATE matters only here, choosing the show command that leaves the foreground
    // alone.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(handle, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (flags & SWP_HIDEWINDOW)
        ShowWindow(handle, SW_HIDE);
    return TRUE;
}

}  // extern "C"
