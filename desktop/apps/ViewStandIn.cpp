/*
 * Moves and describes the view's position; keys that arrive at other windows leave it unchanged.
 */
#include "desktop/apps/ViewStandIn.h"

namespace desktop {

std::string ViewStandIn::describeState() const
{
    return view_ != nullptr ? position_.describe() : "no document";
}

void ViewStandIn::onKeyDown(HWND window, UINT virtualKey)
{
    if (window != nullptr && window == view_)
        position_.applyKey(virtualKey);
}

}
