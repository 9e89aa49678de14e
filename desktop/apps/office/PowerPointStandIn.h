#pragma once
// Stand-in presentation program, published as "PowerPoint.Application". Its model: ActiveWindow.View
// with the property Zoom (a whole number, in percent). With no presentation open, ActiveWindow is
// empty.

#include "desktop/apps/office/OfficeStandIn.h"

namespace desktop {

class PowerPointStandIn : public OfficeStandIn {
public:
    explicit PowerPointStandIn(Trace& trace);

    OfficeObject& window() { return windowObject; }
    OfficeObject& view() { return viewObject; }

    void setPresentationOpen(bool open) { presentationOpen = open; }
    long zoom() const { return zoomPercent; }
    void setZoom(long percent) { zoomPercent = percent; }

private:
    OfficeObject windowObject;
    OfficeObject viewObject;
    bool presentationOpen = true;
    long zoomPercent = 100;
};

}
