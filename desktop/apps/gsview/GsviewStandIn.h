#pragma once
// "gsview": the PostScript viewer; its view is the image window, the child titled "GSview".
// Variants: "no-document" has no image window; "lowercase-title" has the program's name in its title
// only in lower case, which the viewer's plug-in must not take for the viewer.

#include "desktop/apps/ViewStandIn.h"

namespace desktop {

class GsviewStandIn : public ViewStandIn {
public:
    GsviewStandIn(const std::string& variant, Trace& trace);
};

}
