#pragma once
// Window messages and the message queue of the user-interface thread.
//
// There is one queue of posted messages, first in first out. PostMessageA may be called from any
// thread; everything else belongs to the user-interface thread (the thread that first uses the
// desktop). Retrieval follows the usual order: posted messages first, then WM_QUIT, then WM_PAINT for
// a visible window that needs painting, then WM_TIMER for a due timer, so painting and timers happen
// only when no matching posted message is waiting. Messages to a window that has been destroyed are
// dropped quietly.

#include "platform/Types.h"

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_ICONERASEBKGND 0x0027
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_QUERYDRAGICON 0x0037
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_CONTEXTMENU 0x007B
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCPAINT 0x0085
#define WM_GETDLGCODE 0x0087
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0108
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_ENTERIDLE 0x0121
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSELAST 0x020A
#define WM_CAPTURECHANGED 0x0215
#define WM_USER 0x0400
#define WM_APP 0x8000

// WM_SYSCOMMAND commands.
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120

// PeekMessageA flags.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

extern "C" {

// Appends a message to the queue; callable from any thread. A null window posts a message for the
// thread itself (GetMessageA returns it, DispatchMessageA ignores it). FALSE when the window does not
// exist, and for system messages whose parameters are pointers (WM_GETTEXT...): those are only sent.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure at once and returns its result; 0 when the window does not exist.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Looks for the first message for `window` (null: any window and thread messages; (HWND)-1: thread
// messages only) whose id lies in [minId, maxId] (0, 0: every id). With PM_REMOVE a posted message
// is taken out of the queue and a timer starts its next period; WM_PAINT stays until the window is
// validated. FALSE and *msg untouched when nothing matches. Never waits.
BOOL PeekMessageA(MSG* msg, HWND window, UINT minId, UINT maxId, UINT removeFlags);
// Like PeekMessageA with PM_REMOVE, but waits for a message: on the real clock it blocks; on the
// virtual clock it runs scripted actions and allowed time while idle, and throws
// platform::ModalLoopStalled when nothing is left. Returns FALSE for WM_QUIT, -1 for a null msg.
BOOL GetMessageA(MSG* msg, HWND window, UINT minId, UINT maxId);
// Makes the next retrieval return WM_QUIT (wParam = exitCode) once no posted message is waiting.
void PostQuitMessage(int exitCode);
// Posts WM_CHAR after a WM_KEYDOWN of a key that types a character. TRUE when it posted.
BOOL TranslateMessage(const MSG* msg);
// Calls the target window's procedure; WM_TIMER with a timer procedure in lParam calls that instead.
// 0 for a null msg, a thread message or a window that no longer exists. A window whose procedure
// leaves it needing painting after WM_PAINT is validated, so the queue cannot spin on it.
LRESULT DispatchMessageA(const MSG* msg);
// Default handling: WM_CLOSE destroys the window, WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH work on
// the stored text, WM_PAINT validates the window, WM_NCCREATE accepts creation; everything else 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Ids from 0xC000 up; the same name, compared without case, always gives the same id in a run
// (resetDesktop does not change them). 0 for a null or empty name.
UINT RegisterWindowMessageA(LPCSTR name);
}

namespace platform {

// Dispatches everything that is posted, needs painting or is due on the clock, until the queue is
// idle. Never advances virtual time and never runs scripted actions.
void pumpMessages();

}  // namespace platform
