#pragma once
// Stand-in word processor, published as "Word.Application". Its model: ActiveWindow.ActivePane.View.Zoom
// with the property Percentage (a whole number that takes only 10 to 500, as the real one), the Browser
// with the methods Next and Previous that step the browsed page, and the Selection with MoveDown and
// MoveUp (optional Unit and Count) that move the selected line. With no document open, ActiveWindow is
// empty, Selection cannot be read and the Browser's methods fail.

#include "desktop/apps/office/OfficeStandIn.h"

namespace desktop {

class WordStandIn : public OfficeStandIn {
public:
    static constexpr int pageCount = 12;
    static constexpr int lineCount = 500;
    static constexpr double lowestZoom = 10;
    static constexpr double highestZoom = 500;

    explicit WordStandIn(Trace& trace);

    OfficeObject& window() { return windowObject; }
    OfficeObject& zoomObject() { return zoom; }
    OfficeObject& browser() { return browserObject; }
    OfficeObject& selection() { return selectionObject; }

    // Without a document, Selection cannot be read either.
    void setDocumentOpen(bool open) override { documentOpen = open; }
    long zoomPercentage() const { return percentage; }
    // As a user would set it by hand.
    void setZoomPercentage(long percent) { percentage = percent; }
    int selectedLine() const { return line; }
    int browsedPage() const { return page; }
    // "zoom 100% page 1 line 1", or "no document".
    std::string describeState() const override;

private:
    HRESULT moveSelection(const DISPPARAMS& arguments, int direction);

    OfficeObject windowObject;
    OfficeObject pane;
    OfficeObject view;
    OfficeObject zoom;
    OfficeObject browserObject;
    OfficeObject selectionObject;
    bool documentOpen = true;
    long percentage = 100;
    int page = 1;
    int line = 1;
};

}
