#pragma once
// Keys as a person presses them in a program: one key, perhaps with Ctrl, Alt or Shift held, and short
// sequences of such chords ("g g" in some viewers). A chord is posted as the modifiers' key-downs, the
// key's down and up, then the modifiers' key-ups in reverse order, which the real desktop delivers as
// one chord.

#include "platform/Types.h"

#include <vector>

enum KeyModifier : unsigned {
    NoModifier = 0,
    ShiftHeld = 1u << 0,
    ControlHeld = 1u << 1,
    AltHeld = 1u << 2,
};

struct KeyChord {
    UINT virtualKey = 0;
    unsigned modifiers = NoModifier;

    bool operator==(const KeyChord&) const = default;
};

// The chords of one action, pressed one after the other; empty when the program has no key for it.
using KeySequence = std::vector<KeyChord>;

// Posts the chords to the window. Returns what the last PostMessageA returned; 0 with nothing posted for
// a null window or an empty sequence.
int pressKeySequence(HWND window, const KeySequence& keys);
