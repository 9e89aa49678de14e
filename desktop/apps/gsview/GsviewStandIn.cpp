#include "desktop/apps/gsview/GsviewStandIn.h"

namespace desktop {

namespace {

WindowTreeLayout gsviewWindows(const std::string& variant)
{
    if (variant == "no-document")
        return {"gsview_class", "GSview", {{"gsview_status", "", {}}}};
    // The program's name in lower case only: the window must not be taken for the viewer's.
    if (variant == "lowercase-title")
        return {"gsview_class", "golfer.ps - gsview", {{"gsview_status", "", {}}, {"gsview_img_class", "GSview", {}}}};
    // The status bar comes first, so the image window is found by its title, not by its place.
    return {"gsview_class", "golfer.ps - GSview", {{"gsview_status", "", {}}, {"gsview_img_class", "GSview", {}}}};
}

}

GsviewStandIn::GsviewStandIn(const std::string& variant, Trace& trace)
    : ViewStandIn("gsview", gsviewWindows(variant), trace)
{
    setView(findWindow({"gsview_img_class"}));
}

}
