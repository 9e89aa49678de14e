#pragma once
// A readable picture of the desktop for the script's "show": every running stand-in's state, the main
// dialog's chosen application with each axis's function and rate, and the lit label.

#include "desktop/apps/RunningStandIns.h"
#include "desktop/script/ScriptedProgram.h"

#include <string>
#include <vector>

namespace desktop {

// "X" ... "C" for the axes 0 to 5, "none" for anything else.
std::string axisName(int axis);

// The texts of a drop-down list's entries, in order.
std::vector<std::string> listEntries(HWND list);

// One line per running application ("excel: zoom 100% row 1 column 1"), then the dialog's lines
// ("dialog: list 0 \"Microsoft Excel\", 1 \"Microsoft PowerPoint\", ...", the application list with the
// index "app N" takes; "dialog: application \"Microsoft Excel\"", "dialog: X \"Zoom\" 50 %" ...,
// "dialog: lit none"), or "dialog: not running".
std::vector<std::string> describeDesktop(const RunningStandIns& apps, const ScriptedProgram& program);

}  // namespace desktop
