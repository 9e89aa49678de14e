#pragma once
// The trace line for a message posted to another application's window:
//     post <app> <class> "<title>" <message> wParam=<decimal> lParam=0x<8 upper-case hex digits>

#include "platform/Types.h"

#include <string>

namespace desktop {

// `app` names the application (a stand-in's name, or "x11" for a window of the X server).
std::string postTraceLine(const std::string& app, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace desktop
