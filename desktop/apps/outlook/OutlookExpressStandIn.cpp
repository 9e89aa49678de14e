/*
 * Builds one fixed window tree and hands it to the StandInApp base, with no handlers of its own,
 * so keys and commands sent to its windows change no state here.
 */
#include "desktop/apps/outlook/OutlookExpressStandIn.h"

namespace desktop {

namespace {

WindowSpec outlookExpressWindows()
{
    return {"Outlook Express Browser Class",
            "Inbox - Outlook Express",
            {{"rctrl_renwnd32", "", {{"SUPERGRID", "Messages", {}}}},
             {"AfxWnd", "Folders", {}},
             {"SizableRebar", "", {}},
             {"ToolbarWindow32", "Toolbar", {}},
             {"ToolbarWindow32", "Views", {}}}};
}

}

OutlookExpressStandIn::OutlookExpressStandIn(const std::string&, Trace& trace)
    : StandInApp("outlook-express", outlookExpressWindows(), trace)
{
}

}
