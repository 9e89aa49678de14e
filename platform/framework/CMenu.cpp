/*
 * Holds at most one menu handle: loading and attaching need an empty object, and Detach empties it
 * without destroying the menu.
 */
#include "platform/framework/CMenu.h"

#include "platform/resources/Resources.h"
#include "platform/window/Window.h"

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::LoadMenu(UINT menuId)
{
    // A failed load reaches Attach as null, which IsMenu turns down.
    return m_hMenu ? FALSE : Attach(::LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(menuId)));
}

BOOL CMenu::Attach(HMENU menu)
{
    if (m_hMenu || !::IsMenu(menu))
        return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::DestroyMenu()
{
    // Detach clears the handle first, so a later call or the destructor finds nothing to destroy.
    return m_hMenu ? ::DestroyMenu(Detach()) : FALSE;
}

int CMenu::GetMenuItemCount() const
{
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int position) const
{
    return ::GetMenuItemID(m_hMenu, position);
}
