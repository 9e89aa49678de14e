#pragma once
// Dialogs: a window of class "#32770" with controls built from a template (DialogTemplate.h).
//
// The dialog procedure (DLGPROC) a program gives sees the dialog's messages first, starting with
// WM_INITDIALOG once every control exists; when it returns FALSE the dialog's default handling runs:
// WM_CLOSE (the close box) becomes the command IDCANCEL, WM_SYSCOMMAND closes or minimises, and the
// background is painted in the button-face colour. Enter and Escape (platform::user::pressEnter and
// pressEscape) become the commands of the default button (IDOK when there is none) and IDCANCEL.
//
// A modal dialog (DialogBox...) disables its owner and runs a platform::ModalLoop until EndDialog;
// then it re-enables the owner, destroys the dialog and returns the result. A modeless dialog
// (CreateDialog...) lives until someone destroys it: EndDialog only hides it.

#include "platform/Types.h"
#include "platform/dialog/DialogTemplate.h"
#include "platform/dialog/MessageBox.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// Template styles.
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_CENTER 0x0800L

#define DM_GETDEFID (WM_USER + 0)
#define DC_HASDEFID 0x534B

// Per-dialog slots for Get/SetWindowLongPtrA: the result of a handled message, the dialog procedure,
// and one value for the program.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC ((int)sizeof(LRESULT))
#define DWLP_USER (DWLP_DLGPROC + (int)sizeof(DLGPROC))

#define WC_DIALOG "#32770"

extern "C" {
// Creates a modeless dialog owned by `owner` (may be null). Null when the template is null, a
// control's class does not exist, `owner` is given but is not a window, or the dialog destroyed itself
// during WM_INITDIALOG.
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM initParam);
// The same from the RT_DIALOG resource `templateName`; null when the resource is missing.
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM initParam);
// Runs a modal dialog and returns the result given to EndDialog; -1 when the dialog cannot be created.
// On the virtual clock it throws platform::ModalLoopStalled when nobody is left to close it; the
// dialog is then destroyed and its owner enabled again before the exception leaves.
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM initParam);
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM initParam);
// Ends a modal dialog's loop with `result` once the current message is handled; hides a modeless
// dialog. FALSE for a window that is not a dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);
// The default handling of a dialog's messages (the procedure of class "#32770").
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Converts a rectangle from the dialog's units into pixels; FALSE for a window that is not a dialog.
BOOL MapDialogRect(HWND dialog, RECT* rect);
}

namespace platform {

bool isDialog(HWND window);
// Enter (VK_RETURN) or Escape (VK_ESCAPE) pressed in a dialog: sends the command they stand for, unless
// its button is disabled. False when the window is not a dialog, the key is another, or the button is
// disabled.
bool dialogKeyPressed(HWND dialog, UINT virtualKey);

}  // namespace platform
