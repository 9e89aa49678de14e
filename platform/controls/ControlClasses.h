#pragma once
// Registration of each standard control's window class (see InitCommonControls), and where each writes
// its text (see textPlacementOf).

#include "platform/controls/ControlPainting.h"
#include "platform/window/Window.h"

namespace platform::controls {
void registerButtonClass();
void registerComboBoxClass();
void registerEditClass();
void registerStaticClass();
void registerTrackbarClass();
// Registers one control class as a system class.
void registerControlClass(const char* className, WNDPROC procedure);

TextPlacement buttonTextPlacement(HWND button, const RECT& client);
TextPlacement staticTextPlacement(HWND control, const RECT& client);
TextPlacement editTextPlacement(HWND edit, const RECT& client);
TextPlacement comboBoxTextPlacement(HWND comboBox, const RECT& client);
}  // namespace platform::controls
