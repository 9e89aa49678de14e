#pragma once
// Steps that several window calls share. Internal to the platform layer.

#include "platform/window/DesktopState.h"

namespace platform::detail {

// Makes the top-level window in front, on top of the z-order, with WM_ACTIVATE to both sides.
void bringToFront(HWND topLevel);
// The window in front is leaving (hidden, minimised, destroyed): its owner or the next visible
// top-level window comes to the front, or nothing does.
void passFrontOn(HWND leaving);
// Nothing is in front any more (the user clicked the empty desktop); WM_ACTIVATE (WA_INACTIVE) to the
// window that was.
void clearFront();
// Whether the window and all its ancestors have WS_VISIBLE.
bool isVisible(HWND window);

// The top-level window that holds the window, or null for the desktop and unknown handles.
HWND rootOf(HWND window);
// The list of siblings a window sits in, topmost first; null for the desktop.
std::vector<HWND>* siblingsOf(const Window& window);
// Moves the window within its siblings: after `insertAfter`, to the bottom, or (HWND_TOP and any
// handle that is not a sibling) to the top.
void placeInZOrder(Window& window, HWND handle, HWND insertAfter);

void invalidate(Window& window, const RECT* area);
void validate(Window& window);
// Sends WM_PAINT; when the procedure leaves the window needing painting without invalidating it
// again, the window counts as painted, so a procedure that ignores WM_PAINT cannot make the queue spin.
LRESULT sendPaint(HWND window);

}  // namespace platform::detail
