#pragma once
// Keys as a person presses them in a program: one key, perhaps with Shift, Ctrl or Alt held, and short
// sequences of such chords ("g g" in some viewers). A chord is posted as the modifiers' key-downs, the
// key's down and up, then the modifiers' key-ups in reverse order, which the real desktop delivers as
// one chord.

#include "platform/Types.h"

namespace plugin {

enum Modifier : unsigned {
    noModifier = 0,
    shiftHeld = 1u << 0,
    controlHeld = 1u << 1,
    altHeld = 1u << 2,
};

struct KeyChord {
    UINT virtualKey = 0;  // 0: no key
    unsigned modifiers = noModifier;
};

constexpr KeyChord key(UINT virtualKey)
{
    return {virtualKey, noModifier};
}
constexpr KeyChord shift(UINT virtualKey)
{
    return {virtualKey, shiftHeld};
}
constexpr KeyChord control(UINT virtualKey)
{
    return {virtualKey, controlHeld};
}
constexpr KeyChord controlShift(UINT virtualKey)
{
    return {virtualKey, controlHeld | shiftHeld};
}
constexpr KeyChord alt(UINT virtualKey)
{
    return {virtualKey, altHeld};
}

// What a program takes for one action: nothing (the program has no key for it), one chord, or two
// chords one after the other.
struct KeySequence {
    constexpr KeySequence() = default;
    constexpr KeySequence(KeyChord only) : first(only) {}
    constexpr KeySequence(KeyChord first, KeyChord then) : first(first), then(then) {}

    KeyChord first;
    KeyChord then;
};

}
