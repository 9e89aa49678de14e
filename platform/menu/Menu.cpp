/*
 * Keeps menus as numbered entries in the current desktop's table, with a second map from windows
 * to their menus. A handle is looked up again at each use, so one that is unknown or already
 * destroyed gets a failure value. Creating, appending and loading fill the table; findItem serves
 * the calls that read or change a single item. Window menus are cleaned up late: SetMenu and
 * GetMenu first destroy the menus of windows that no longer exist.
 */
#include "platform/menu/Menu.h"

#include "platform/desktop/Desktop.h"

#include "platform/resources/Resources.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using platform::detail::Menu;
using platform::detail::MenuItem;

platform::detail::MenuTable& table()
{
    return platform::detail::Desktop::current().menus;
}

// Null for an unknown handle. The pointer survives the adding of other menus, since std::map does
// not move its elements, but not the erasing of this one.
Menu* find(HMENU handle)
{
    auto& menus = table().menus;
    auto found = menus.find(reinterpret_cast<std::uintptr_t>(handle));
    return found == menus.end() ? nullptr : &found->second;
}

HMENU newMenu()
{
    auto& t = table();
    // The counter only goes up from 0x10000, so a destroyed menu's handle is not given to a new
    // menu.
    const std::uintptr_t value = t.nextHandle++;
    t.menus.emplace(value, Menu{});
    return reinterpret_cast<HMENU>(value);
}

// A window owns its menu; menus of windows that are gone are destroyed the next time anyone looks.
void forgetMenusOfDestroyedWindows()
{
    auto& windowMenus = table().windowMenus;
    for (auto it = windowMenus.begin(); it != windowMenus.end();) {
        if (IsWindow(it->first)) {
            ++it;
            continue;
        }
        // DestroyMenu changes the map of menus and not windowMenus, so the iterator is still valid
        // for the erase, which then returns the next one.
        DestroyMenu(it->second);
        it = windowMenus.erase(it);
    }
}

// The item addressed by command id (searching pop-ups, depth first) or by position.
MenuItem* findItem(HMENU handle, UINT item, UINT byFlags)
{
    Menu* menu = find(handle);
    if (!menu)
        return nullptr;
    if (byFlags & MF_BYPOSITION)
        return item < menu->items.size() ? &menu->items[item] : nullptr;
    // By id, a pop-up's own entry is not matched, just the items inside it; of duplicate ids the
    // first one met wins. The returned pointer leads into a vector, so appending to that menu or
    // destroying it can leave it dangling.
    for (MenuItem& entry : menu->items) {
        if (entry.flags & MF_POPUP) {
            if (MenuItem* inPopup = findItem(entry.popup, item, byFlags))
                return inPopup;
        } else if (!(entry.flags & MF_SEPARATOR) && entry.id == item) {
            return &entry;
        }
    }
    return nullptr;
}

HMENU build(const std::vector<platform::MenuTemplateItem>& items, HMENU menu)
{
    for (const auto& item : items) {
        if (item.flags & MF_POPUP) {
            // The pop-up is built before the item that holds it, because AppendMenuA refuses a
            // handle that is not yet a menu.
            HMENU popup = build(item.popup, CreatePopupMenu());
            AppendMenuA(menu, item.flags, reinterpret_cast<std::uintptr_t>(popup), item.text.c_str());
        } else {
            AppendMenuA(menu, item.flags, item.id, item.text.c_str());
        }
    }
    return menu;
}

}  // namespace

extern "C" {

HMENU CreateMenu()
{
    return newMenu();
}

HMENU CreatePopupMenu()
{
    return newMenu();
}

BOOL DestroyMenu(HMENU handle)
{
    Menu* menu = find(handle);
    if (!menu)
        return FALSE;
    // Erasing the menu destroys its items, so they are moved out first; the loop below still needs
    // their pop-up handles.
    const std::vector<MenuItem> items = std::move(menu->items);
    table().menus.erase(reinterpret_cast<std::uintptr_t>(handle));
    for (const MenuItem& item : items) {
        if (item.flags & MF_POPUP)
            DestroyMenu(item.popup);
    }
    return TRUE;
}

BOOL IsMenu(HMENU handle)
{
    return find(handle) ? TRUE : FALSE;
}

BOOL AppendMenuA(HMENU handle, UINT flags, std::uintptr_t item, LPCSTR text)
{
    Menu* menu = find(handle);
    if (!menu)
        return FALSE;
    // A null text becomes an empty string, since std::string must not be built from a null
    // pointer.
    MenuItem entry{flags, 0, (flags & MF_SEPARATOR) || !text ? std::string() : std::string(text), nullptr};
    if (flags & MF_POPUP) {
        entry.popup = reinterpret_cast<HMENU>(item);
        // A menu that held itself would send findItem into endless recursion.
        if (!find(entry.popup) || entry.popup == handle)
            return FALSE;
    } else if (!(flags & MF_SEPARATOR)) {
        entry.id = static_cast<UINT>(item);
    }
    menu->items.push_back(std::move(entry));
    return TRUE;
}

int GetMenuItemCount(HMENU handle)
{
    const Menu* menu = find(handle);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position)
{
    const MenuItem* item = position < 0 ? nullptr : findItem(handle, static_cast<UINT>(position), MF_BYPOSITION);
    if (!item || (item->flags & (MF_POPUP | MF_SEPARATOR)))
        return static_cast<UINT>(-1);
    return item->id;
}

HMENU GetSubMenu(HMENU handle, int position)
{
    const MenuItem* item = position < 0 ? nullptr : findItem(handle, static_cast<UINT>(position), MF_BYPOSITION);
    return item && (item->flags & MF_POPUP) ? item->popup : nullptr;
}

UINT GetMenuState(HMENU handle, UINT item, UINT byFlags)
{
    const MenuItem* entry = findItem(handle, item, byFlags);
    // An enabled plain item has flags 0, so a missing item needs an answer other than 0.
    return entry ? entry->flags : static_cast<UINT>(-1);
}

int GetMenuStringA(HMENU handle, UINT item, LPSTR buffer, int bufferSize, UINT byFlags)
{
    const MenuItem* entry = findItem(handle, item, byFlags);
    if (!entry || !buffer || bufferSize <= 0)
        return 0;
    // One place is kept for the terminator: "Options" with a bufferSize of 5 is cut to "Opti", and
    // 4 is returned.
    const std::size_t copied = std::min(entry->text.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, entry->text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

BOOL EnableMenuItem(HMENU handle, UINT item, UINT flags)
{
    MenuItem* entry = findItem(handle, item, flags & MF_BYPOSITION);
    if (!entry)
        return static_cast<BOOL>(-1);
    // Only the two enabling bits are replaced and reported: an item with MF_CHECKED and MF_GRAYED
    // (0x9) that gets MF_ENABLED keeps 0x8, and 0x1 is returned.
    const UINT previous = entry->flags & (MF_GRAYED | MF_DISABLED);
    entry->flags = (entry->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

HMENU LoadMenuIndirectA(const platform::MenuTemplate* menuTemplate)
{
    return menuTemplate ? build(menuTemplate->items, CreateMenu()) : nullptr;
}

HMENU LoadMenuA(HINSTANCE module, LPCSTR name)
{
    HRSRC resource = FindResourceA(module, name, RT_MENU);
    if (!resource)
        return nullptr;
    // The resource data is read as a platform::MenuTemplate object, so an RT_MENU resource has to
    // hold one. A null pointer from LockResource ends as a null menu.
    return LoadMenuIndirectA(static_cast<const platform::MenuTemplate*>(LockResource(LoadResource(module, resource))));
}

BOOL SetMenu(HWND window, HMENU menu)
{
    forgetMenusOfDestroyedWindows();
    // Both handles are checked before the map is changed, so a refused call leaves the window's
    // present menu attached.
    if (!IsWindow(window) || (menu && !find(menu)))
        return FALSE;
    if (menu)
        table().windowMenus[window] = menu;
    else
        table().windowMenus.erase(window);
    return TRUE;
}

HMENU GetMenu(HWND window)
{
    // Cleaning up first means that a destroyed window yields null here and not the menu it once
    // had.
    forgetMenusOfDestroyedWindows();
    auto& windowMenus = table().windowMenus;
    auto found = windowMenus.find(window);
    return found == windowMenus.end() ? nullptr : found->second;
}

}  // extern "C"

namespace platform {

bool menuHasEnabledCommand(HWND window, UINT commandId)
{
    // A window without a menu gives a null handle, for which findItem finds nothing, so the answer
    // is false.
    const MenuItem* item = findItem(GetMenu(window), commandId, MF_BYCOMMAND);
    return item && !(item->flags & (MF_GRAYED | MF_DISABLED));
}

}  // namespace platform
