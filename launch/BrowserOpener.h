#pragma once
// Opens an address in the user's browser the way the desktop wants: through xdg-open, found on PATH and
// run without a shell, so that nothing in the address is ever read as a command.

#include "platform/errors/Expected.h"

#include <string>

// Runs "xdg-open <address>" and waits for it; a failure saying why when it cannot be run or fails.
platform::Expected<void> openInBrowser(const std::string& address);
