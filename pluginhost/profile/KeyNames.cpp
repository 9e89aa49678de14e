/*
 * Turns key text such as "Ctrl+Shift+equal" into chords of a virtual key and modifier bits, and
 * turns such chords back into text. parseKeySequence cuts the text at blanks and hands the words
 * to parseChord, which looks up modifiers and key by name; the first failure ends the reading and
 * becomes the result. keySequenceText goes the other way through keyText. Both directions share
 * the namedKeys table, so the order of its entries decides which name is written.
 */
#include "pluginhost/profile/KeyNames.h"

#include "platform/input/Keyboard.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// A single letter or digit, or two or three characters beginning with F, cannot serve as a name in
// this table: keyNamed answers for those before it looks here.
struct NamedKey {
    std::string_view name;
    UINT virtualKey;
};

// The first name of each key is the one keySequenceText writes.
constexpr NamedKey namedKeys[] = {
    {"Space", VK_SPACE},
    {"Return", VK_RETURN},
    {"Enter", VK_RETURN},
    {"Tab", VK_TAB},
    {"Escape", VK_ESCAPE},
    {"Esc", VK_ESCAPE},
    {"BackSpace", VK_BACK},
    {"Delete", VK_DELETE},
    {"Insert", VK_INSERT},
    {"Home", VK_HOME},
    {"End", VK_END},
    {"Page_Up", VK_PRIOR},
    {"PageUp", VK_PRIOR},
    {"Prior", VK_PRIOR},
    {"Page_Down", VK_NEXT},
    {"PageDown", VK_NEXT},
    {"Next", VK_NEXT},
    {"Up", VK_UP},
    {"Down", VK_DOWN},
    {"Left", VK_LEFT},
    {"Right", VK_RIGHT},
    {"minus", VK_OEM_MINUS},
    {"equal", VK_OEM_PLUS},
    {"comma", VK_OEM_COMMA},
    {"period", VK_OEM_PERIOD},
    {"slash", VK_OEM_2},
    {"semicolon", VK_OEM_1},
    {"apostrophe", VK_OEM_7},
    {"grave", VK_OEM_3},
    {"bracketleft", VK_OEM_4},
    {"bracketright", VK_OEM_6},
    {"backslash", VK_OEM_5},
    // The keypad's, which some programs' menus name for zooming.
    {"KP_Add", VK_ADD},
    {"KP_Subtract", VK_SUBTRACT},
    {"KP_Multiply", VK_MULTIPLY},
    {"KP_Divide", VK_DIVIDE},
};

struct NamedModifier {
    std::string_view name;
    KeyModifier modifier;
};

// In the order a chord's text names them.
constexpr NamedModifier namedModifiers[] = {
    {"Ctrl", ControlHeld}, {"Control", ControlHeld}, {"Alt", AltHeld}, {"Shift", ShiftHeld}};

bool sameName(std::string_view first, std::string_view second)
{
    // Texts of different length are unequal, so no name matches by its beginning alone. The casts
    // matter because std::tolower is undefined for a negative char.
    return std::ranges::equal(first, second, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::optional<UINT> keyNamed(std::string_view name)
{
    // The virtual key code of a letter or digit is its capital ASCII code, so "g" and "G" both
    // give 0x47 and neither implies Shift.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
        int number = 0;
        for (char digit : name.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(digit)))
                return std::nullopt;
            number = number * 10 + (digit - '0');
        }
        // "F5" gives VK_F1 + 4. "F0", "F13" and, for its leading zero, "F05" are refused.
        if (number >= 1 && number <= 12 && name[1] != '0')
            return static_cast<UINT>(VK_F1 + number - 1);
        return std::nullopt;
    }
    for (const NamedKey& key : namedKeys)
        if (sameName(key.name, name))
            return key.virtualKey;
    return std::nullopt;
}

std::optional<KeyModifier> modifierNamed(std::string_view name)
{
    for (const NamedModifier& named : namedModifiers)
        if (sameName(named.name, name))
            return named.modifier;
    return std::nullopt;
}

platform::Expected<KeyChord> parseChord(std::string_view text)
{
    KeyChord chord;
    std::size_t start = 0;
    // What stands before a "+" has to be a modifier: "Ctrl+Shift+equal" sets two bits and leaves
    // "equal" as the key. "Ctrl++" fails on the empty part between the two signs.
    for (std::size_t plus = text.find('+'); plus != std::string_view::npos; plus = text.find('+', start)) {
        const std::string_view part = text.substr(start, plus - start);
        const std::optional<KeyModifier> modifier = modifierNamed(part);
        if (!modifier) {
            return platform::failure("\"" + std::string(part) + "\" in \"" + std::string(text) +
                                     "\" is not Ctrl, Alt or Shift");
        }
        chord.modifiers |= *modifier;
        start = plus + 1;
    }
    const std::string_view keyName = text.substr(start);
    if (keyName.empty()) {
        return platform::failure("\"" + std::string(text) + "\" names no key after its modifiers");
    }
    const std::optional<UINT> key = keyNamed(keyName);
    if (!key) {
        return platform::failure("unknown key \"" + std::string(keyName) + "\"");
    }
    chord.virtualKey = *key;
    return chord;
}

std::string keyText(UINT virtualKey)
{
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return std::string(1, static_cast<char>(std::tolower(static_cast<int>(virtualKey))));
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12)
        return "F" + std::to_string(virtualKey - VK_F1 + 1);
    for (const NamedKey& key : namedKeys)
        if (key.virtualKey == virtualKey)
            return std::string(key.name);
    // A key that parseChord accepted has a name by now. Any other gives "?", which keyNamed does
    // not read back.
    return "?";
}

}  // namespace

platform::Expected<KeySequence> parseKeySequence(std::string_view text)
{
    KeySequence keys;
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        // Without a further blank the word runs to the end of the text. In a run of blanks `end`
        // equals `at`, and no word is added.
        const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (words.empty()) {
        return platform::failure("no keys given (write \"none\" for no keys)");
    }
    // Only a lone "none" means no keys; in "none g" it goes to parseChord and fails as an unknown
    // key.
    if (words.size() == 1 && sameName(words.front(), "none"))
        return keys;
    for (std::string_view word : words) {
        const platform::Expected<KeyChord> chord = parseChord(word);
        if (!chord)
            return platform::failure(chord.error());
        keys.push_back(*chord);
    }
    return keys;
}

std::string keySequenceText(const KeySequence& keys)
{
    if (keys.empty())
        return "none";
    std::string text;
    for (const KeyChord& chord : keys) {
        if (!text.empty())
            text += ' ';
        // The order is fixed here, so "Shift+Ctrl+g" comes back as "Ctrl+Shift+g".
        for (const KeyModifier modifier : {ControlHeld, AltHeld, ShiftHeld})
            if (chord.modifiers & modifier)
                text += modifier == ControlHeld ? "Ctrl+" : modifier == AltHeld ? "Alt+" : "Shift+";
        text += keyText(chord.virtualKey);
    }
    return text;
}
