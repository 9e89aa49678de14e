#pragma once
// "outlook-express": the other mail program whose window title holds "Outlook", which the outlook
// plug-ins must leave alone. Its window tree has the mail-list chain of the Outlook 97 nesting and the
// toolbar after an "AfxWnd", so a plug-in that took it would leave its keystrokes and commands in the
// trace; it does not react to them.

#include "desktop/apps/StandInApp.h"

namespace desktop {

class OutlookExpressStandIn : public StandInApp {
public:
    // There are no variants; `variant` is ignored.
    OutlookExpressStandIn(const std::string& variant, Trace& trace);
};

}
