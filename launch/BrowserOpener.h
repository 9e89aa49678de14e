#pragma once
// Opens an address in the user's browser the way the desktop wants: through xdg-open, found on PATH and
// run without a shell, so that nothing in the address is ever read as a command.

#include <string>

// Runs "xdg-open <address>" and waits for it. False with `error` set when it cannot be run or fails.
bool openInBrowser(const std::string& address, std::string& error);
