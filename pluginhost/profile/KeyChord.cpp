#include "pluginhost/profile/KeyChord.h"

#include "platform/input/Keyboard.h"
#include "platform/window/Messages.h"

#include <iterator>

namespace {

struct ModifierKey {
    KeyModifier modifier;
    UINT virtualKey;
};

// The order in which held modifiers go down; they come up in the reverse order.
constexpr ModifierKey modifierKeys[] = {{ControlHeld, VK_CONTROL}, {AltHeld, VK_MENU}, {ShiftHeld, VK_SHIFT}};

int postKey(HWND window, UINT virtualKey, bool keyUp)
{
    return PostMessageA(window, keyUp ? WM_KEYUP : WM_KEYDOWN, virtualKey,
                        platform::keyMessageLParam(virtualKey, keyUp));
}

int pressChord(HWND window, KeyChord chord)
{
    // Ctrl+Shift+S goes out as Ctrl down, Shift down, S down, S up, Shift up, Ctrl up.
    for (const ModifierKey& held : modifierKeys)
        if (chord.modifiers & held.modifier)
            postKey(window, held.virtualKey, false);
    postKey(window, chord.virtualKey, false);
    // Overwritten by each modifier's key-up below, so the result reflects the last post alone; a
    // failure of an earlier one is not reported.
    int result = postKey(window, chord.virtualKey, true);
    for (auto held = std::rbegin(modifierKeys); held != std::rend(modifierKeys); ++held)
        if (chord.modifiers & held->modifier)
            result = postKey(window, held->virtualKey, true);
    return result;
}

}  // namespace

int pressKeySequence(HWND window, const KeySequence& keys)
{
    if (window == nullptr)
        return 0;
    int result = 0;
    for (const KeyChord& chord : keys)
        result = pressChord(window, chord);
    return result;
}
