/*
 * Turns a key or command into messages posted to one window. The public functions stop at a null
 * target, because PostMessageA would take it as a message to the calling thread; the two local
 * helpers rely on that check.
 */
#include "plugins/common/Keystrokes.h"

#include "platform/input/Keyboard.h"
#include "platform/window/Messages.h"

namespace plugin {

namespace {

int postKeyDown(HWND target, UINT virtualKey)
{
    return PostMessageA(target, WM_KEYDOWN, virtualKey, keyDownLParam(virtualKey));
}

int postKeyUp(HWND target, UINT virtualKey)
{
    return PostMessageA(target, WM_KEYUP, virtualKey, keyUpLParam(virtualKey));
}

}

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
    postKeyDown(target, virtualKey);
    // Only the key-up's result is returned; that of the key-down is dropped.
    return postKeyUp(target, virtualKey);
}

int holdKeyDown(HWND target, UINT virtualKey)
{
    if (target == nullptr)
        return 0;
    return postKeyDown(target, virtualKey);
}

int postCommand(HWND target, UINT command)
{
    if (target == nullptr)
        return 0;
    return PostMessageA(target, WM_COMMAND, command, 0);
}

}
