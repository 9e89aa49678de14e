#pragma once
// Stand-in spreadsheet, published as "Excel.Application". Its model: the application's ActiveWindow
// (null when no workbook window is open), and on the window the property Zoom (a double, in percent,
// which takes only 10 to 400 and refuses anything else with an automation error, as the real one does)
// and the methods SmallScroll and LargeScroll with the optional parameters Down, Up, ToRight and
// ToLeft, which move the window's visible top row and left column by lines or by pages.

#include "desktop/apps/office/OfficeStandIn.h"

namespace desktop {

class ExcelStandIn : public OfficeStandIn {
public:
    static constexpr int rowCount = 65536;
    static constexpr int columnCount = 256;
    static constexpr int rowsPerPage = 25;
    static constexpr int columnsPerPage = 10;
    static constexpr double lowestZoom = 10;
    static constexpr double highestZoom = 400;

    explicit ExcelStandIn(Trace& trace);

    OfficeObject& window() { return windowObject; }

    void setDocumentOpen(bool open) override { hasActiveWindow = open; }
    double zoom() const { return zoomPercent; }
    // As a user would set it by hand.
    void setZoom(double percent) { zoomPercent = percent; }
    int topRow() const { return visibleTopRow; }
    int leftColumn() const { return visibleLeftColumn; }
    // As a user would scroll by hand; kept within the sheet.
    void setScrollPosition(int topRow, int leftColumn);
    // "zoom 100% row 1 column 1", or "no workbook".
    std::string describeState() const override;

private:
    // Moves the visible cells; `step` is 1 for lines and the page size for pages.
    HRESULT scroll(const DISPPARAMS& arguments, int rowStep, int columnStep);

    OfficeObject windowObject;
    bool hasActiveWindow = true;
    double zoomPercent = 100.0;
    int visibleTopRow = 1;
    int visibleLeftColumn = 1;
};

}
