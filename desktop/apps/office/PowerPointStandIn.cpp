/*
 * Models a presentation program with linked automation objects: the application hands out the
 * window, the window its view, and the view the zoom. The callbacks work on the same fields that
 * describeState and the accessors read, so a client's change shows there at once. A slide show is
 * a second StandInApp owned by this one, with its own main window, created on request.
 */
#include "desktop/apps/office/PowerPointStandIn.h"

#include <cmath>
#include <cstdint>

namespace desktop {

namespace {
constexpr CLSID powerPointClass{0x7d1e0a01, 0x51c3, 0x4b2e, {0x9a, 0x10, 0x3e, 0x55, 0x01, 0xa7, 0x00, 0x03}};
}

PowerPointStandIn::PowerPointStandIn(Trace& trace)
    : OfficeStandIn(trace, "powerpoint", u"PowerPoint.Application", powerPointClass,
                    {"PP97FrameClass", "Microsoft PowerPoint - [Presentation1]", {}}),
      traceSink(trace),
      windowObject(trace, "powerpoint", "ActiveWindow"),
      viewObject(trace, "powerpoint", "ActiveWindow.View")
{
    addObject(windowObject);
    addObject(viewObject);
    application().addProperty(u"ActiveWindow", [this](VARIANT& result) {
        // Type and null pointer are set before the test, so with no presentation open the client
        // gets S_OK and a null object.
        result.vt = VT_DISPATCH;
        result.pdispVal = nullptr;
        if (presentationOpen)
            OfficeObject::returnObject(result, windowObject);
        return S_OK;
    });
    windowObject.addProperty(u"View", [this](VARIANT& result) {
        OfficeObject::returnObject(result, viewObject);
        return S_OK;
    });
    viewObject.addProperty(
        u"Zoom",
        [this](VARIANT& result) {
            // A 16-bit integer, as in the real program: only the low two bytes of the value are written,
            // so a client that reads the 32-bit member sees what it zero-filled before the call.
            result.vt = VT_I2;
            result.iVal = static_cast<std::int16_t>(zoomPercent);
            return S_OK;
        },
        [this](const VARIANT& value) {
            // The range is checked before rounding: 400.4 is refused, while 87.5 passes and is
            // stored as 88, since lround rounds halves away from zero. A refusal leaves the zoom
            // unchanged.
            double percent = 0;
            const HRESULT status = OfficeObject::numberInRange(value, lowestZoom, highestZoom, percent);
            if (status == S_OK)
                zoomPercent = std::lround(percent);
            return status;
        });
}

void PowerPointStandIn::startSlideShow()
{
    // A second request keeps the show that is already running, and with it the window handle given
    // out earlier.
    if (slideShow == nullptr)
        slideShow = std::make_unique<StandInApp>(
            name(), WindowTreeLayout{"screenClass", "PowerPoint Slide Show - [Presentation1]", {}}, traceSink);
}

std::string PowerPointStandIn::describeState() const
{
    std::string state = presentationOpen ? "zoom " + std::to_string(zoomPercent) + "%" : "no presentation";
    return slideShow != nullptr ? state + ", slide show running" : state;
}

HWND PowerPointStandIn::slideShowWindow() const
{
    return slideShow == nullptr ? nullptr : slideShow->mainWindow();
}

}
