#pragma once
// Window classes and windows of the desktop.
//
// Every window lives on the one desktop that the program, the plug-ins and the stand-in applications
// share. Handles are small integers that are never reused within a run, so a handle kept after its
// window is gone simply stops naming a window. Top-level windows are kept in z-order, topmost first;
// a new top-level window goes on top. Child windows are kept in creation order (a dialog's tab order),
// which is the order GW_CHILD / GW_HWNDNEXT and FindWindowExA walk them. A window has no frame: its
// client area is the whole window rectangle.
//
// Everything here runs on the user-interface thread; only PostMessageA (Messages.h) may be called from
// another thread.

#include "platform/Types.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;  // bytes of per-window storage, reached with Get/SetWindowLongPtrA at offsets >= 0
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;  // or MAKEINTATOM(atom)
};

// What WM_NCCREATE and WM_CREATE carry in lParam.
struct CREATESTRUCTA {
    LPVOID lpCreateParams;  // the lpParam given to CreateWindowExA
    HINSTANCE hInstance;
    HMENU hMenu;  // for a child window: its control id
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

// Class names may be given as an atom (what RegisterClassA returns) instead of a string.
#define MAKEINTATOM(atom) ((LPCSTR)((ULONG_PTR)((WORD)(atom))))

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_ICONIC WS_MINIMIZE
#define WS_CHILDWINDOW WS_CHILD
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

// Extended window styles.
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L

#define CW_USEDEFAULT ((int)0x80000000)

// GetWindow relations.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// GetAncestor relations.
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// Get/SetWindowLongPtrA indexes; offsets >= 0 address the class's per-window bytes.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWL_WNDPROC GWLP_WNDPROC
#define GWL_ID GWLP_ID
#define GWL_USERDATA GWLP_USERDATA

// SetWindowPos.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080

// WM_ACTIVATE states (low word of wParam).
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SIZE kinds.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

extern "C" {

// Registers a class for this process. 0 when the structure, its name or its procedure is null, the
// name is empty, or a class of that name (compared without case) exists. Returns the class atom.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
// FALSE when no such class exists or windows of it still exist.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);

// Creates a window and sends it WM_NCCREATE then WM_CREATE (lParam: a CREATESTRUCTA whose
// lpCreateParams is `param`), then WM_SHOWWINDOW when WS_VISIBLE is given. With WS_CHILD, `parent`
// is the parent and `menu` the control id; without it, `parent` is the owner. Null when the class is
// unknown, a WS_CHILD window has no valid parent, a given parent is not a window, or the procedure
// refuses creation (FALSE from WM_NCCREATE, -1 from WM_CREATE; the window is then destroyed).
// CW_USEDEFAULT gives position (0, 0) and size 640 x 480.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Destroys the windows it owns, then sends WM_DESTROY to the window and then to each of its children
// (so a window still sees its children while handling WM_DESTROY), then WM_NCDESTROY. Its timers end
// and its posted messages are dropped; if it was in front, its owner (or the next visible top-level
// window) comes to the front. FALSE for a handle that is not a window.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// The parent of a child window, the owner of an owned top-level window, otherwise null.
HWND GetParent(HWND window);
HWND GetAncestor(HWND window, UINT relation);
BOOL IsChild(HWND parent, HWND window);
// Null when the relation does not exist, the relation code is unknown, or the handle is not a window.
HWND GetWindow(HWND window, UINT relation);
// The top-level window (hidden ones included) whose class and title match, compared without case;
// a null class or title matches every window. The topmost match wins. Null when none matches.
HWND FindWindowA(LPCSTR className, LPCSTR windowName);
// The next child of `parent` after `childAfter` (null: from the first child) whose class and title
// match as in FindWindowA. A null parent or the desktop window searches the top-level windows.
// Null when none matches, or when `parent` or `childAfter` is given but is not a window.
HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
HWND GetDesktopWindow();

// Copies at most size - 1 characters and a terminator; returns the characters copied. 0 and nothing
// written for a size <= 0, a null buffer or a handle that is not a window.
int GetClassNameA(HWND window, LPSTR buffer, int size);
// Same limits as GetClassNameA. The text of the program's own window comes from WM_GETTEXT, so the
// window may answer it itself; another application's window gives its stored caption and its
// procedure is not called (see OtherApplicationScope.h).
int GetWindowTextA(HWND window, LPSTR buffer, int size);
// Length of the text (WM_GETTEXTLENGTH, or the stored caption's as above); 0 for a handle that is not
// a window.
int GetWindowTextLengthA(HWND window);
// Sends WM_SETTEXT; a null text sets the empty text. FALSE for a handle that is not a window.
BOOL SetWindowTextA(HWND window, LPCSTR text);

// The window in front of the desktop, or null.
HWND GetForegroundWindow();
HWND GetActiveWindow();
// Brings the top-level window that holds `window` to the front and to the top of the z-order, sending
// WM_ACTIVATE (WA_INACTIVE) to the one that loses the front and WM_ACTIVATE (WA_ACTIVE) to the new one.
// FALSE for a handle that is not a window.
BOOL SetForegroundWindow(HWND window);
// Keyboard focus: WM_KILLFOCUS to the old window, WM_SETFOCUS to the new. Returns the previous focus
// window; null (and no change) when the handle is given but is not a window.
HWND SetFocus(HWND window);
HWND GetFocus();

// Returns whether the window was visible before. Sends WM_SHOWWINDOW when visibility changes; hiding
// or minimising the window in front brings the next visible top-level window to the front.
BOOL ShowWindow(HWND window, int command);
// TRUE when the window and all its ancestors have WS_VISIBLE.
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
// Returns whether the window was disabled before; sends WM_ENABLE when the state changes.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

// The direct child of `dialog` with that control id, or null.
HWND GetDlgItem(HWND dialog, int controlId);
// The control id of a child window; 0 for a top-level window or a handle that is not a window.
int GetDlgCtrlID(HWND window);

// 0 for a handle that is not a window or an unknown index (including offsets outside the class's
// per-window bytes). Set returns the previous value.
LONG_PTR GetWindowLongPtrA(HWND window, int index);
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
LONG GetWindowLongA(HWND window, int index);
LONG SetWindowLongA(HWND window, int index, LONG value);
// Calls `procedure` with the message; 0 when the procedure is null.
LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Window rectangle in screen coordinates. FALSE for a handle that is not a window or a null rect.
BOOL GetWindowRect(HWND window, RECT* rect);
// Client rectangle: (0, 0, width, height).
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
// Positions are relative to the parent's client area (the screen for top-level windows). Sends WM_MOVE
// and WM_SIZE when they change; with `repaint` the window needs painting afterwards.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Honours SWP_NOSIZE, SWP_NOMOVE, SWP_NOZORDER (otherwise HWND_TOP, HWND_BOTTOM or a sibling to go
// behind; HWND_TOPMOST / HWND_NOTOPMOST act as HWND_TOP), SWP_SHOWWINDOW, SWP_HIDEWINDOW, SWP_NOACTIVATE.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);

// The fixed instance handle of this process for a null name; null for any named module.
HINSTANCE GetModuleHandleA(LPCSTR moduleName);
}

namespace platform {

// Registers a class that belongs to the platform itself (the common controls, the dialog class
// "#32770"): like RegisterClassA, but UnregisterClassA cannot remove it. 0 when the name is taken or
// invalid.
ATOM registerSystemClass(const WNDCLASSA& windowClass);

// Starts the desktop afresh for the next test or script by building a new one: every window (gone
// without messages), class, timer, menu, dialog, message box and file dialog with their logs and
// observers, GDI object, resource, running object and ProgID, RPC endpoint and binding, COM
// initialisation, the queue, the scripted actions, the time budget and the shell log. The virtual clock
// is back at 0; the common controls come back with the next InitCommonControls (every dialog calls it).
// What lasts: the ids of registered messages, the count of live automation strings, and handle numbers:
// a handle given out before stays invalid and never names anything made afterwards.
// Call it on the user-interface thread with no modal loop running; other threads may go on posting
// (their messages go with the old desktop).
void resetDesktop();

}  // namespace platform
