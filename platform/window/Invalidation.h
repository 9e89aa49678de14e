#pragma once
// Which windows need painting. A window that needs painting receives WM_PAINT when the queue holds
// nothing else for it (see Messages.h); BeginPaint/EndPaint of the drawing layer mark it painted.
// Rectangles are in client coordinates. A newly created window needs painting as a whole.

#include "platform/Types.h"

extern "C" {

// Adds `rect` (null: the whole client area) to what needs painting. A null window means every window.
// FALSE for a handle that is given but is not a window. `erase` is accepted and has no effect.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// Marks `rect` painted (null: everything). A rectangle that does not cover the whole pending area
// leaves the window needing painting. FALSE for a handle that is not a window.
BOOL ValidateRect(HWND window, const RECT* rect);
// Sends WM_PAINT at once when the window needs painting. FALSE for a handle that is not a window.
BOOL UpdateWindow(HWND window);
// TRUE when the window needs painting; `rect` (may be null) receives the bounding rectangle of the
// pending area, or an empty rectangle.
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
}
