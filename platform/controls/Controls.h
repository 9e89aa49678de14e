#pragma once
// The standard controls: "Button", "ComboBox", "Edit", "Static" and the trackbar "msctls_trackbar32",
// with the messages and notifications dialogs use. Controls tell their parent what the user did:
// WM_COMMAND (control id and notification code in wParam, the control in lParam) for buttons and combo
// boxes, WM_HSCROLL and WM_NOTIFY for trackbars. Notifications follow what the user does, never what the
// program sets: CB_SETCURSEL sends no CBN_SELCHANGE and TBM_SETPOS no NM_RELEASEDCAPTURE.

#include "platform/Types.h"
#include "platform/window/Messages.h"

#define WC_BUTTONA "Button"
#define WC_COMBOBOXA "ComboBox"
#define WC_EDITA "Edit"
#define WC_STATICA "Static"
#define TRACKBAR_CLASSA "msctls_trackbar32"

// Buttons.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_GROUPBOX 0x00000007L
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_CLICK 0x00F5
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_PUSHED 0x0004
#define BN_CLICKED 0

// Combo boxes. CBS_DROPDOWN has an "Edit" child (its first child window) showing the selection. The list
// drops down as wide as CB_SETDROPPEDWIDTH says and never narrower than the box; both dropped-width
// messages return that width.
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_TYPEMASK 0x0003L
#define CBS_AUTOHSCROLL 0x0040L
#define CB_ADDSTRING 0x0143
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_RESETCONTENT 0x014B
#define CB_SETCURSEL 0x014E
#define CB_GETDROPPEDWIDTH 0x015F
#define CB_SETDROPPEDWIDTH 0x0160
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CBN_SELCHANGE 1
#define COMBOBOX_EDIT_ID 1001

// Edit controls.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_AUTOHSCROLL 0x0080L
#define ES_READONLY 0x0800L
#define EM_SETREADONLY 0x00CF

// Static controls.
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ETCHEDFRAME 0x00000012L
#define SS_TYPEMASK 0x0000001FL

// Trackbars. Only horizontal trackbars exist here.
#define TBS_HORZ 0x0000
#define TBS_AUTOTICKS 0x0001
#define TBS_BOTH 0x0008
#define TBS_NOTICKS 0x0010
#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_SETTICFREQ (WM_USER + 20)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)
// WM_HSCROLL codes (low word of wParam; TB_THUMBTRACK and TB_THUMBPOSITION carry the position above).
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// WM_NOTIFY carries a pointer to this header in lParam and the control id in wParam.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
#define NM_FIRST 0u
#define NM_RELEASEDCAPTURE (NM_FIRST - 16u)

// Owner-drawn buttons ask their parent to draw them with WM_DRAWITEM (wParam: the control id).
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
#define ODT_BUTTON 4
#define ODA_DRAWENTIRE 0x0001
#define ODS_SELECTED 0x0001
#define ODS_DISABLED 0x0004
#define ODS_FOCUS 0x0010

extern "C" {
// Registers the classes of every standard control; any number of calls is fine. The dialog manager
// calls it before it builds a dialog, so only code that creates controls on its own needs it.
void InitCommonControls();
}
