#pragma once
// The names a profile gives keys: the X key names a Linux user meets in xev and in program manuals
// ("Page_Down", "equal", "bracketleft"), a few short forms ("PageDown", "Enter", "Esc"), letters and
// digits; compared without regard to case. A chord is its modifiers (Ctrl or Control, Alt, Shift) and
// its key joined by "+", as in "Ctrl+Shift+equal"; a sequence is chords separated by blanks ("g g").
// A letter is the key, never a character: the capital G is written "Shift+g".

#include "platform/errors/Expected.h"
#include "pluginhost/profile/KeyChord.h"

#include <optional>
#include <string>
#include <string_view>

// The sequence that the text names, or a failure saying which part is wrong. "none" is the empty
// sequence.
platform::Expected<KeySequence> parseKeySequence(std::string_view text);

// The text that names the sequence, in the names above ("none" for the empty one): what a profile would
// say, so that parsing it gives the sequence back.
std::string keySequenceText(const KeySequence& keys);
