#pragma once
// For the drawing layer's BeginPaint: takes what a window needs painted and marks it painted.

#include "platform/Types.h"

namespace platform {

// Fills `area` (may be null) with the bounding rectangle of what needs painting, or an empty
// rectangle when nothing does, and marks the window painted. False for a handle that is not a window.
bool takeUpdateArea(HWND window, RECT* area);

}  // namespace platform
