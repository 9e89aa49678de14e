#pragma once
// Stand-in presentation program, published as "PowerPoint.Application". Its model: ActiveWindow.View
// with the property Zoom (a whole number, in percent). With no presentation open, ActiveWindow is
// empty. Besides its main window it can show a slide show in a window of its own.

#include "desktop/apps/office/OfficeStandIn.h"

namespace desktop {

class PowerPointStandIn : public OfficeStandIn {
public:
    explicit PowerPointStandIn(Trace& trace);
    // Quits here, while the slide show can still be closed with the rest.
    ~PowerPointStandIn() override { quit(); }

    OfficeObject& window() { return windowObject; }
    OfficeObject& view() { return viewObject; }

    void setDocumentOpen(bool open) override { presentationOpen = open; }
    long zoom() const { return zoomPercent; }
    void setZoom(long percent) { zoomPercent = percent; }

    // Opens the slide-show window (while the application runs) and closes it again.
    void startSlideShow();
    void endSlideShow();
    HWND slideShowWindow() const { return slideShow; }

private:
    void closeOtherWindows() override;

    OfficeObject windowObject;
    OfficeObject viewObject;
    bool presentationOpen = true;
    long zoomPercent = 100;
    HWND slideShow = nullptr;
};

}
