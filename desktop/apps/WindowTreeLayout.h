#pragma once
// The description of a stand-in application's window tree: class, title and children, the children in
// creation order, which is the order GW_CHILD / GW_HWNDNEXT and FindWindowExA walk them.

#include <string>
#include <vector>

namespace desktop {

struct WindowTreeLayout {
    std::string className;
    std::string title;
    std::vector<WindowTreeLayout> children;
};

}
