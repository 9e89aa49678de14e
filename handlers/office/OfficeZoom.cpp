/*
 * Computes the next zoom from the current one and an axis value, with limits for each kind of
 * view.
 */
#include "handlers/office/OfficeZoom.h"

#include "handlers/office/OfficeFunctionSpecs.h"

#include <algorithm>
#include <cmath>

namespace office {

double steppedZoom(double zoom, double axisValue)
{
    if (axisValue > 0)
        return zoom + std::log10(axisValue);
    if (axisValue < 0)
        return zoom - std::log10(-axisValue);
    return zoom;
}

double steppedSpreadsheetZoom(double zoom, double axisValue)
{
    return std::clamp(steppedZoom(zoom, axisValue), spreadsheet::lowestZoom, spreadsheet::highestZoom);
}

// From 100, an axis value of 300 gives 102.47 and so 102; -300 gives 97.52 and so 97.
long steppedWholePercent(long percent, double axisValue)
{
    const double stepped = std::trunc(steppedZoom(static_cast<double>(percent), axisValue));
    return static_cast<long>(std::clamp(stepped, 10.0, 400.0));
}

}
