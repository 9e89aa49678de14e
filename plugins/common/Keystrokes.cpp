#include "plugins/common/Keystrokes.h"

#include "platform/input/Keyboard.h"
#include "platform/window/Messages.h"

#include <iterator>

namespace plugin {

namespace {

struct ModifierKey {
    Modifier modifier;
    UINT virtualKey;
};

// The order in which held modifiers go down; they come up in the reverse order.
constexpr ModifierKey modifierKeys[] = {{controlHeld, VK_CONTROL}, {altHeld, VK_MENU}, {shiftHeld, VK_SHIFT}};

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

int pressChord(HWND target, KeyChord chord)
{
    if (target == nullptr || chord.virtualKey == 0)
        return 0;
    for (const ModifierKey& held : modifierKeys)
        if (chord.modifiers & held.modifier)
            postKeyDown(target, held.virtualKey);
    int result = pressKey(target, chord.virtualKey);
    for (auto held = std::rbegin(modifierKeys); held != std::rend(modifierKeys); ++held)
        if (chord.modifiers & held->modifier)
            result = postKeyUp(target, held->virtualKey);
    return result;
}

int pressKeys(HWND target, const KeySequence& keys)
{
    const int result = pressChord(target, keys.first);
    if (keys.then.virtualKey == 0)
        return result;
    return pressChord(target, keys.then);
}

}
