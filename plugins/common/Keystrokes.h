#pragma once
// How a plug-in acts on its application: keystrokes and menu commands, always posted (never sent), so a
// plug-in never waits for the application. Each returns what its last PostMessageA returned, or 0 when
// the target is null and nothing was posted.

#include <cstdint>

#include "platform/Types.h"

namespace plugin {

// The key message lParam: repeat count 1, the key's scan code, the extended-key flag; a key-up also
// carries the previous-state and transition bits.
LPARAM keyDownLParam(UINT virtualKey);
LPARAM keyUpLParam(UINT virtualKey);

// WM_KEYDOWN then WM_KEYUP.
int pressKey(HWND target, UINT virtualKey);
// WM_KEYDOWN alone, as a held key repeating.
int holdKeyDown(HWND target, UINT virtualKey);
// WM_COMMAND with the identifier as wParam and 0 as lParam.
int postCommand(HWND target, UINT command);

// The plug-ins' direction rule: the first choice for a value above 0, the second for 0 or less.
inline UINT bySign(std::int32_t value, UINT positive, UINT zeroOrNegative)
{
    return value > 0 ? positive : zeroOrNegative;
}

}
