#pragma once
// Stand-in presentation program, published as "PowerPoint.Application". Its model: ActiveWindow.View
// with the property Zoom (a 16-bit whole number, in percent, that takes only 10 to 400 and refuses
// anything else with an automation error). With no presentation open, ActiveWindow is empty. Besides its
// main window it can show a slide show in a window of its own.

#include "desktop/apps/office/OfficeStandIn.h"

#include <memory>

namespace desktop {

class PowerPointStandIn : public OfficeStandIn {
public:
    static constexpr double lowestZoom = 10;
    static constexpr double highestZoom = 400;

    explicit PowerPointStandIn(Trace& trace);

    OfficeObject& window() { return windowObject; }
    OfficeObject& view() { return viewObject; }

    void setDocumentOpen(bool open) override { presentationOpen = open; }
    long zoom() const { return zoomPercent; }
    void setZoom(long percent) { zoomPercent = percent; }

    // Opens the slide show in a top-level window of its own.
    void startSlideShow();
    // Null while no slide show runs.
    HWND slideShowWindow() const;
    // "zoom 100%" (or "no presentation"), and whether a slide show runs.
    std::string describeState() const override;

private:
    Trace& traceSink;
    OfficeObject windowObject;
    OfficeObject viewObject;
    bool presentationOpen = true;
    long zoomPercent = 100;
    std::unique_ptr<StandInApp> slideShow;
};

}
