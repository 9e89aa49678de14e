#pragma once
// Windows bound to a CWnd, and the temporary CWnds handed out for windows nobody bound. Internal to the
// framework.

#include "platform/framework/CWnd.h"

#include <map>
#include <memory>

namespace platform::detail {

struct HandleMaps {
    std::map<HWND, CWnd*> permanent;
    std::map<HWND, std::unique_ptr<CWnd>> temporary;
};

}  // namespace platform::detail
