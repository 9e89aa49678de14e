#pragma once
// Zoom arithmetic shared by the Office functions: one motion event moves the zoom by the decimal
// logarithm of the axis value's magnitude, so a light push nudges it and a hard one moves it a little
// more, never by a jump.

namespace office {

// `zoom` + log10(`axisValue`) for a positive value, `zoom` - log10(-`axisValue`) for a negative one,
// `zoom` unchanged for 0.
double steppedZoom(double zoom, double axisValue);

// The stepped zoom of a spreadsheet window: not rounded, kept within 10 to 200.
double steppedSpreadsheetZoom(double zoom, double axisValue);

// The stepped zoom of a whole-percent view: truncated toward zero, then kept within 10 to 400.
long steppedWholePercent(long percent, double axisValue);

}
