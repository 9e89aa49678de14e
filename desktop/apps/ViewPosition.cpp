/*
 * Turns a key press into a single step of line, column or page, then pulls the result back into
 * the document's extent if one is set.
 */
#include "desktop/apps/ViewPosition.h"

#include "platform/input/Keyboard.h"

#include <algorithm>

namespace desktop {

bool ViewPosition::applyKey(UINT virtualKey)
{
    if (!move(virtualKey))
        return false;
    // Clamping after the step stops the view at both ends: with lastPage 23, Page Down on page 23
    // gives 24 and then 23 again. The key still counts as handled.
    if (extent) {
        line = std::clamp(line, 0, extent->lastLine);
        column = std::clamp(column, 0, extent->lastColumn);
        page = std::clamp(page, 0, extent->lastPage);
    }
    return true;
}

bool ViewPosition::move(UINT virtualKey)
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
