#include "plugins/common/Keystrokes.h"

#include "platform/window/keyboard.h"
#include "platform/window/messages.h"

namespace plugin {

namespace {

constexpr DWORD repeatCountOne = 1;
constexpr DWORD extendedKey = 1u << 24;
constexpr DWORD keyReleased = (1u << 30) | (1u << 31);

DWORD keyLParamBits(UINT virtualKey)
{
    const DWORD scanCode = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC) & 0xFF;
    return repeatCountOne | (scanCode << 16) | extendedKey;
}

}

LPARAM keyDownLParam(UINT virtualKey)
{
    return static_cast<LPARAM>(keyLParamBits(virtualKey));
}

LPARAM keyUpLParam(UINT virtualKey)
{
    return static_cast<LPARAM>(keyLParamBits(virtualKey) | keyReleased);
}

int pressKey(HWND target, UINT virtualKey)
{
    if (target == nullptr)
        return 0;
    PostMessageA(target, WM_KEYDOWN, virtualKey, keyDownLParam(virtualKey));
    return PostMessageA(target, WM_KEYUP, virtualKey, keyUpLParam(virtualKey));
}

int holdKeyDown(HWND target, UINT virtualKey)
{
    if (target == nullptr)
        return 0;
    return PostMessageA(target, WM_KEYDOWN, virtualKey, keyDownLParam(virtualKey));
}

int postCommand(HWND target, UINT command)
{
    if (target == nullptr)
        return 0;
    return PostMessageA(target, WM_COMMAND, command, 0);
}

}
