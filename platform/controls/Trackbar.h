#pragma once
// Where a horizontal trackbar draws its thumb, so the user-input API can press and drag it.

#include "platform/Types.h"

namespace platform::controls {

// The client x coordinate of the thumb's centre for `position` (clamped into the range); -1 when the
// window is not a trackbar.
int trackbarThumbX(HWND trackbar, LONG position);

}  // namespace platform::controls
