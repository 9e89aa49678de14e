#include "desktop/apps/ViewStandIn.h"

namespace desktop {

void ViewStandIn::onKeyDown(HWND window, UINT virtualKey)
{
    if (window != nullptr && window == view_)
        position_.applyKey(virtualKey);
}

}
