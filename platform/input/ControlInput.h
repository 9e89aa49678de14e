#pragma once
// The user at the controls, dialogs, menus and file dialogs (see UserInput.h for how actions are run
// now or scheduled). Every action needs what a person needs: the window exists, is visible and enabled,
// and so is the top-level window holding it (a window behind a modal dialog takes no input). Each
// returns false, doing nothing, when that is not so or when the action does not apply.

#include "platform/Types.h"

#include <string>

namespace platform::user {

// Clicks a button with the left mouse button: presses and releases it. A push button sends BN_CLICKED;
// a check box also toggles its check first.
bool click(HWND button);
bool click(HWND dialog, int controlId);
// Ticks or unticks a check box by clicking it, only if its check differs from `ticked`.
bool tickCheckBox(HWND checkBox, bool ticked);
// Picks entry `index` from a combo box's list (CBN_SELCHANGE to its parent).
bool pickComboEntry(HWND comboBox, int index);
// Drags a trackbar's thumb to `position` (clamped into the range) and releases it: WM_HSCROLL while
// moving, then NM_RELEASEDCAPTURE.
bool dragTrackbar(HWND trackbar, LONG position);
// Moves a trackbar with a key (VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END):
// WM_HSCROLL only, no release notification.
bool moveTrackbarByKey(HWND trackbar, UINT virtualKey);
// Chooses a command of the window's menu bar (WM_COMMAND is posted, as a menu does). False when the
// menu has no enabled item with that id.
bool chooseMenuCommand(HWND window, UINT commandId);
// Presses Enter or Escape in `window` (a dialog or one of its controls): the dialog's default button
// (IDOK when none) or IDCANCEL. In a window that is no dialog the key goes to the window itself.
bool pressEnter(HWND window);
bool pressEscape(HWND window);
// The close box and the minimise box of a top-level window (WM_SYSCOMMAND SC_CLOSE, SC_MINIMIZE).
bool closeWindow(HWND window);
bool minimizeWindow(HWND window);
// Types `path` into the innermost open file dialog and presses its OK button. True when the dialog
// took the file; false when none is open or it refused (a question answered No, a missing file).
bool chooseFile(const std::string& path);
// Cancels the innermost open file dialog.
bool cancelFileDialog();

}  // namespace platform::user
