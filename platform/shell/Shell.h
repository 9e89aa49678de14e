#pragma once
// The shell's "open" verb and the help viewer. Nothing outside the program is started here: every
// request is recorded so that tests and the desktop script can see what the program asked for, and
// the request otherwise changes nothing.

#include "platform/Types.h"

#include <string>
#include <vector>

#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_FORCEFILE 0x0009

extern "C" {

// Records the request and reports success (a value above 32, as the shell does). Null texts are
// recorded as empty ones.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT show);
// Records the request; TRUE. A null file is recorded as an empty name.
BOOL WinHelpA(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data);
}

namespace platform {

struct ShellRequest {
    HWND owner = nullptr;
    std::string verb;
    std::string file;
    std::string parameters;
    std::string directory;
    INT show = 0;
};

struct HelpRequest {
    HWND owner = nullptr;
    std::string helpFile;
    UINT command = 0;
    ULONG_PTR data = 0;
};

// The requests since the desktop started (or was reset), oldest first: the latest 1000 of each kind.
std::vector<ShellRequest> shellRequests();
std::vector<HelpRequest> helpRequests();

}  // namespace platform
