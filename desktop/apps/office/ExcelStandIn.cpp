/*
 * Models a spreadsheet window as a few plain fields that automation clients read and change
 * through callbacks registered in the constructor. Zoom and the two scroll methods sit on the
 * window object, which clients reach through ActiveWindow. Both scroll methods go through
 * scroll(), which checks all the amounts before it moves anything, so a refused call leaves the
 * position alone.
 */
#include "desktop/apps/office/ExcelStandIn.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {
constexpr CLSID excelClass{0x7d1e0a01, 0x51c3, 0x4b2e, {0x9a, 0x10, 0x3e, 0x55, 0x01, 0xa7, 0x00, 0x01}};
}

ExcelStandIn::ExcelStandIn(Trace& trace)
    : OfficeStandIn(trace, "excel", u"Excel.Application", excelClass, {"XLMAIN", "Microsoft Excel - Book1", {}}),
      windowObject(trace, "excel", "ActiveWindow")
{
    addObject(windowObject);
    application().addProperty(u"ActiveWindow", [this](VARIANT& result) {
        if (hasActiveWindow) {
            OfficeObject::returnObject(result, windowObject);
        } else {
            // The read itself succeeds with a null object, so the client has to check the pointer
            // and not just the status.
            result.vt = VT_DISPATCH;
            result.pdispVal = nullptr;
        }
        return S_OK;
    });
    windowObject.addProperty(
        u"Zoom",
        [this](VARIANT& result) {
            result.vt = VT_R8;
            result.dblVal = zoomPercent;
            return S_OK;
        },
        [this](const VARIANT& value) {
            return OfficeObject::numberInRange(value, lowestZoom, highestZoom, zoomPercent);
        });
    windowObject.addMethod(u"SmallScroll",
                           [this](const DISPPARAMS& arguments, VARIANT*) { return scroll(arguments, 1, 1); });
    windowObject.addMethod(u"LargeScroll", [this](const DISPPARAMS& arguments, VARIANT*) {
        return scroll(arguments, rowsPerPage, columnsPerPage);
    });
}

void ExcelStandIn::setScrollPosition(int topRow, int leftColumn)
{
    visibleTopRow = std::clamp(topRow, 1, rowCount);
    visibleLeftColumn = std::clamp(leftColumn, 1, columnCount);
}

std::string ExcelStandIn::describeState() const
{
    if (!hasActiveWindow)
        return "no workbook";
    return "zoom " + OfficeObject::describeNumber(zoomPercent) + "% row " + std::to_string(visibleTopRow) + " column " +
           std::to_string(visibleLeftColumn);
}

HRESULT ExcelStandIn::scroll(const DISPPARAMS& arguments, int rowStep, int columnStep)
{
    if (arguments.cArgs > 4)
        return DISP_E_BADPARAMCOUNT;
    double amounts[4];
    // Runs over all four positions even when fewer were given; those left out count as 0 and move
    // nothing.
    for (UINT position = 0; position < 4; ++position) {
        const auto amount = OfficeObject::optionalNumber(arguments, position, 0.0);
        if (!amount || std::abs(*amount) > rowCount)
            return DISP_E_TYPEMISMATCH;
        amounts[position] = *amount;
    }
    const auto [down, up, toRight, toLeft] = amounts;
    // Opposite amounts are set off before rounding. LargeScroll with Down 3 and Up 1 from row 1
    // gives 2 * 25 = 50, so the top row becomes 51.
    const long rows = std::lround(down - up) * rowStep;
    const long columns = std::lround(toRight - toLeft) * columnStep;
    visibleTopRow = static_cast<int>(std::clamp<long>(visibleTopRow + rows, 1, rowCount));
    visibleLeftColumn = static_cast<int>(std::clamp<long>(visibleLeftColumn + columns, 1, columnCount));
    return S_OK;
}

}
