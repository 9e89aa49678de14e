#pragma once
// "navigator": the web browser whose view is the "Afx:400000:3028" child of the main window.
// Variant "no-view": the main window has no view.

#include "desktop/apps/BrowserStandIn.h"

namespace desktop {

class NavigatorStandIn : public BrowserStandIn {
public:
    static constexpr HistoryCommands historyCommands{0x800C, 0x800D};

    NavigatorStandIn(const std::string& variant, Trace& trace);
};

}
