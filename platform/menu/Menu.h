#pragma once
// Menus: menu bars and pop-ups as handles, built item by item or from a template in the program's
// resources, and attached to a window. A window owns the menu attached to it: the menu goes when the
// window goes. Failures give null handles, FALSE, 0 or -1; nothing here aborts.

#include "platform/Types.h"
#include "platform/menu/MenuTemplate.h"

#define MF_STRING 0x0000u
#define MF_ENABLED 0x0000u
#define MF_BYCOMMAND 0x0000u
#define MF_GRAYED 0x0001u
#define MF_DISABLED 0x0002u
#define MF_CHECKED 0x0008u
#define MF_POPUP 0x0010u
#define MF_BYPOSITION 0x0400u
#define MF_SEPARATOR 0x0800u
#define MF_HELP 0x4000u
#define MF_RIGHTJUSTIFY MF_HELP

extern "C" {
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys a menu and every pop-up below it; FALSE for a handle that is not a menu.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// Appends an item: a command (`item` is its id), a separator, or a pop-up (MF_POPUP, `item` is the
// pop-up's HMENU, which then belongs to this menu). FALSE for a bad menu or pop-up handle.
BOOL AppendMenuA(HMENU menu, UINT flags, std::uintptr_t item, LPCSTR text);
// -1 for a handle that is not a menu.
int GetMenuItemCount(HMENU menu);
// The command id at a position; -1 (as UINT) for a pop-up, a separator or a position out of range.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The flags of an item by command id (MF_BYCOMMAND, searching pop-ups) or position; -1 when missing.
UINT GetMenuState(HMENU menu, UINT item, UINT byFlags);
// Copies an item's text as GetWindowTextA does; 0 when the item is missing.
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int bufferSize, UINT byFlags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);

// Builds a menu from a template: from the program's resources (MENU resource `name`) or directly.
HMENU LoadMenuA(HINSTANCE module, LPCSTR name);
HMENU LoadMenuIndirectA(const platform::MenuTemplate* menuTemplate);

// Attaches a menu to a window (null detaches it); the menu that was attached before is not destroyed.
// FALSE for a window that is gone or a handle that is not a menu.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
}

namespace platform {
// True when the window's menu has an enabled command item with this id (in any pop-up).
bool menuHasEnabledCommand(HWND window, UINT commandId);
}
