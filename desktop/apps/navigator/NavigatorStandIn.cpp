/*
 * Lays out a main window with a toolbar and, unless the variant leaves it out, a view child, which
 * the constructor then looks up by its class.
 */
#include "desktop/apps/navigator/NavigatorStandIn.h"

namespace desktop {

namespace {

WindowTreeLayout navigatorWindows(const std::string& variant)
{
    WindowTreeLayout main{"Netscape4Frame", "", {{"NetscapeToolbar", "", {}}}};
    if (variant != "no-view")
        main.children.push_back({"Afx:400000:3028", "", {}});
    return main;
}

}

NavigatorStandIn::NavigatorStandIn(const std::string& variant, Trace& trace)
    : BrowserStandIn("navigator", navigatorWindows(variant), " - Netscape", historyCommands, trace)
{
    setView(findWindow({"Afx:400000:3028"}));
}

}
