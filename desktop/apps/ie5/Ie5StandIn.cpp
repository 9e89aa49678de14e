/*
 * Builds the browser's window tree and hands its page window to the shared browser base as the
 * view; the lookup path in the constructor must match the nesting built here.
 */
#include "desktop/apps/ie5/Ie5StandIn.h"

namespace desktop {

namespace {

WindowTreeLayout ie5Windows(const std::string& variant)
{
    WindowTreeLayout documentView{"Shell DocObject View", "", {}};
    if (variant != "no-page")
        documentView.children.push_back({"Internet Explorer_Server", "", {}});
    return {"IEFrame", "", {{"ReBarWindow32", "", {}}, documentView}};
}

}

Ie5StandIn::Ie5StandIn(const std::string& variant, Trace& trace)
    : BrowserStandIn("ie5", ie5Windows(variant), " - Microsoft Internet Explorer", historyCommands, trace)
{
    setView(findWindow({"Shell DocObject View", "Internet Explorer_Server"}));
}

}
