#include "desktop/apps/office/WordStandIn.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {
constexpr CLSID wordClass{0x7d1e0a01, 0x51c3, 0x4b2e, {0x9a, 0x10, 0x3e, 0x55, 0x01, 0xa7, 0x00, 0x02}};

// A property that reads as another object of the model.
void addObjectProperty(OfficeObject& owner, const char16_t* name, OfficeObject& value)
{
    owner.addProperty(name, [&value](VARIANT& result) {
        OfficeObject::returnObject(result, value);
        return S_OK;
    });
}
}

WordStandIn::WordStandIn(Trace& trace)
    : OfficeStandIn(trace, "word", u"Word.Application", wordClass, {"OpusApp", "Document1 - Microsoft Word", {}}),
      windowObject(trace, "word", "ActiveWindow"),
      pane(trace, "word", "ActiveWindow.ActivePane"),
      view(trace, "word", "ActiveWindow.ActivePane.View"),
      zoom(trace, "word", "ActiveWindow.ActivePane.View.Zoom"),
      browserObject(trace, "word", "Browser"),
      selectionObject(trace, "word", "Selection")
{
    for (OfficeObject* object : {&windowObject, &pane, &view, &zoom, &browserObject, &selectionObject})
        addObject(*object);

    application().addProperty(u"ActiveWindow", [this](VARIANT& result) {
        result.vt = VT_DISPATCH;
        result.pdispVal = nullptr;
        if (documentOpen)
            OfficeObject::returnObject(result, windowObject);
        return S_OK;
    });
    addObjectProperty(application(), u"Browser", browserObject);
    application().addProperty(u"Selection", [this](VARIANT& result) {
        if (!documentOpen)
            return DISP_E_EXCEPTION;
        OfficeObject::returnObject(result, selectionObject);
        return S_OK;
    });
    addObjectProperty(windowObject, u"ActivePane", pane);
    addObjectProperty(pane, u"View", view);
    addObjectProperty(view, u"Zoom", zoom);
    zoom.addProperty(
        u"Percentage",
        [this](VARIANT& result) {
            result.vt = VT_I4;
            result.lVal = static_cast<LONG>(percentage);
            return S_OK;
        },
        [this](const VARIANT& value) {
            double percent = 0;
            const HRESULT status = OfficeObject::numberInRange(value, lowestZoom, highestZoom, percent);
            if (status == S_OK)
                percentage = std::lround(percent);
            return status;
        });
    // The browser steps through a document: without one, the real program refuses with an error.
    browserObject.addMethod(u"Next", [this](const DISPPARAMS&, VARIANT*) {
        if (!documentOpen)
            return DISP_E_EXCEPTION;
        page = std::min(page + 1, pageCount);
        return S_OK;
    });
    browserObject.addMethod(u"Previous", [this](const DISPPARAMS&, VARIANT*) {
        if (!documentOpen)
            return DISP_E_EXCEPTION;
        page = std::max(page - 1, 1);
        return S_OK;
    });
    selectionObject.addMethod(u"MoveDown",
                              [this](const DISPPARAMS& arguments, VARIANT*) { return moveSelection(arguments, 1); });
    selectionObject.addMethod(u"MoveUp",
                              [this](const DISPPARAMS& arguments, VARIANT*) { return moveSelection(arguments, -1); });
}

std::string WordStandIn::describeState() const
{
    if (!documentOpen)
        return "no document";
    return "zoom " + std::to_string(percentage) + "% page " + std::to_string(page) + " line " + std::to_string(line);
}

HRESULT WordStandIn::moveSelection(const DISPPARAMS& arguments, int direction)
{
    // Parameters: Unit (ignored: always lines), Count, Extend (ignored).
    const auto count = OfficeObject::optionalNumber(arguments, 1, 1.0);
    // A Count left out means one line. Negative counts are refused because the direction comes
    // from the method called, not from the sign.
    if (!count || *count < 0 || *count > lineCount)
        return DISP_E_TYPEMISMATCH;
    line = std::clamp(line + direction * static_cast<int>(*count), 1, lineCount);
    return S_OK;
}

}
