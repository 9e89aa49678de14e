#pragma once
// Registration of each standard control's window class (see InitCommonControls).

namespace platform::controls {
void registerButtonClass();
void registerComboBoxClass();
void registerEditClass();
void registerStaticClass();
void registerTrackbarClass();
}  // namespace platform::controls
