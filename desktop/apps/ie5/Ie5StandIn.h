#pragma once
// "ie5": the web browser whose page window is "Internet Explorer_Server" inside "Shell DocObject View".
// Variant "no-page": the document view holds no page window.

#include "desktop/apps/BrowserStandIn.h"

namespace desktop {

class Ie5StandIn : public BrowserStandIn {
public:
    static constexpr HistoryCommands historyCommands{41250, 41249};

    Ie5StandIn(const std::string& variant, Trace& trace);
};

}
