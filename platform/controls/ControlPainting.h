#pragma once
// What the standard controls have in common when they paint: the dialog font, the window text, and
// the classic raised and sunken edges.

#include "platform/gdi/Gdi.h"

#include <string>

namespace platform::controls {

// The font a control writes with when nobody gave it one (the dialog face, 8 points).
HFONT controlFont();
// The font the control writes with: the one WM_SETFONT gave it, else controlFont().
HFONT fontOf(HWND control);
std::string windowText(HWND window);
DWORD windowStyle(HWND window);

// Where a control writes its window text (in its client area) and the DrawTextA format it uses. An
// empty area for controls that write none: frames, trackbars, owner-drawn buttons, and drop-down lists
// whose edit field shows the text.
struct TextPlacement {
    RECT area;
    UINT format;
};
TextPlacement textPlacementOf(HWND control);

// Writes `text` with the control's font, on a transparent background.
void drawControlText(HWND control, HDC dc, const std::string& text, const TextPlacement& placement, COLORREF colour);
// Two-pixel edges: raised as on a button face, sunken as around an edit field.
void drawRaisedEdge(HDC dc, const RECT& rect);
void drawSunkenEdge(HDC dc, const RECT& rect);
// Marks a control for repainting after a change that shows.
void repaint(HWND window);
// The default procedure's answer to a change of the text or the enabled state, then the control
// drawn anew, as every control that shows either does.
LRESULT defaultThenRepaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::controls
