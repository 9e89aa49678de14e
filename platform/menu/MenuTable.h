#pragma once
// Menus and the windows they are attached to. Internal to the platform layer; they belong to the
// desktop, like windows do.

#include "platform/Types.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform::detail {

struct MenuItem {
    UINT flags;
    UINT id;
    std::string text;
    HMENU popup;
};

struct Menu {
    std::vector<MenuItem> items;
};

struct MenuTable {
    std::map<std::uintptr_t, Menu> menus;
    std::map<HWND, HMENU> windowMenus;
    std::uintptr_t nextHandle = 0x10000;
};

}  // namespace platform::detail
