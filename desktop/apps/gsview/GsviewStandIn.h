#pragma once
// "gsview": the PostScript viewer; its view is the image window, the child titled "GSview".
// Variant "no-document": no image window.

#include "desktop/apps/ViewStandIn.h"

namespace desktop {

class GsviewStandIn : public ViewStandIn {
public:
    GsviewStandIn(const std::string& variant, Trace& trace);
};

}
