#include "desktop/apps/ViewPosition.h"

#include "platform/input/Keyboard.h"

namespace desktop {

bool ViewPosition::applyKey(UINT virtualKey)
{
    switch (virtualKey) {
    case VK_DOWN:
        ++line;
        return true;
    case VK_UP:
        --line;
        return true;
    case VK_RIGHT:
        ++column;
        return true;
    case VK_LEFT:
        --column;
        return true;
    case VK_NEXT:
        ++page;
        return true;
    case VK_PRIOR:
        --page;
        return true;
    default:
        return false;
    }
}

std::string ViewPosition::describe() const
{
    return "page " + std::to_string(page) + " line " + std::to_string(line) + " column " + std::to_string(column);
}

}
