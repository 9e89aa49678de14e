#pragma once
// Holds a menu handle; the menu is destroyed with the object unless it was detached (a menu given to a
// window with SetMenu belongs to the window once detached).

#include "platform/menu/Menu.h"

class CMenu {
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    ~CMenu();

    HMENU m_hMenu = nullptr;

    HMENU GetSafeHmenu() const { return m_hMenu; }
    // Loads MENU resource `menuId` of the program; FALSE when it is missing or a menu is held already.
    BOOL LoadMenu(UINT menuId);
    // FALSE when a menu is held already or `menu` is not a menu.
    BOOL Attach(HMENU menu);
    HMENU Detach();
    BOOL DestroyMenu();
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
};
