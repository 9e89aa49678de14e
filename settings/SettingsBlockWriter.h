#pragma once
// Writes the blocks of a settings file byte for byte: CR LF after every line, map entries as unsigned
// 32-bit numbers each followed by one blank (so -1 is 4294967295), flags as "1" or "0".

#include <ostream>
#include <string_view>

class CAppHandler;
struct AppFunction;

void writeSettingsLine(std::ostream& out, std::string_view line);

// Lines 2 to 7 of a function block; the caller has written "[FUNCTION]".
void writeSettings(std::ostream& out, const AppFunction& function);

// The handler's block from its name line to its last function block; the caller writes "[APPLICATION]"
// before and "[ENDAPPLICATION]" after.
void writeSettings(std::ostream& out, const CAppHandler& handler);
