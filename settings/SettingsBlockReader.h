#pragma once
// Reads the blocks of a settings file into a handler and its functions.

class CAppHandler;
struct AppFunction;
class SettingsReader;

// Lines 3 to 7 of a function block (the caller has read the name): text, threshold, rate, axis and sign
// swap. Each value is taken as it is read; a bad number or a sign swap other than 0 or 1 fails the
// reader, and what follows it keeps its value. The rest of the sign swap's line stays unread.
void readSettings(SettingsReader& reader, AppFunction& function);

// A handler's block from the line after its name up to and including "[ENDAPPLICATION]": the axis and
// button maps, then every function block whose name a function of the handler contains (the first such
// function takes it). Map entries that name no function become -1.
void readSettings(SettingsReader& reader, CAppHandler& handler);
