#pragma once
// Menu templates as plain data: what LoadMenuA builds a menu from.

#include "platform/Types.h"

#include <string>
#include <vector>

namespace platform {

struct MenuTemplateItem {
    std::string text;                     // "&" marks the access key, as in every menu text
    UINT id;                              // command id; 0 for separators and pop-ups
    UINT flags;                           // MF_POPUP, MF_SEPARATOR, MF_HELP, MF_GRAYED ...
    std::vector<MenuTemplateItem> popup;  // the items of a pop-up (MF_POPUP)
};

struct MenuTemplate {
    std::vector<MenuTemplateItem> items;
};

}  // namespace platform
