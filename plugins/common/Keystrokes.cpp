#include "plugins/common/Keystrokes.h"

#include "platform/input/Keyboard.h"
#include "platform/window/Messages.h"

namespace plugin {

LPARAM keyDownLParam(UINT virtualKey)
{
    return platform::keyMessageLParam(virtualKey, false);
}

LPARAM keyUpLParam(UINT virtualKey)
{
    return platform::keyMessageLParam(virtualKey, true);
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
