#pragma once
// What the standard controls have in common when they paint: the dialog font, the window text, and
// the classic raised and sunken edges.

#include "platform/gdi/Gdi.h"

#include <string>

namespace platform::controls {

// The font every control writes with (the dialog font, 8 points).
HFONT controlFont();
std::string windowText(HWND window);
DWORD windowStyle(HWND window);
// Writes `text` into `rect` with the control font, on a transparent background.
void drawControlText(HDC dc, const std::string& text, RECT rect, UINT format, COLORREF colour);
// Two-pixel edges: raised as on a button face, sunken as around an edit field.
void drawRaisedEdge(HDC dc, const RECT& rect);
void drawSunkenEdge(HDC dc, const RECT& rect);
// Marks a control for repainting after a change that shows.
void repaint(HWND window);

}  // namespace platform::controls
