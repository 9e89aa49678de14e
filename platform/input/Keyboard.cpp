/*
 * Translates between virtual keys, scan codes and characters, and packs the lParam of a key
 * message. One table holds the keys; two index arrays, built from it at compile time, lead from a
 * virtual key or a scan code to its entry. MapVirtualKeyA picks the index that fits the requested
 * mapping and reads another field of the entry found. keyMessageLParam gets its scan code through
 * MapVirtualKeyA, so a key added to the table reaches both.
 */
#include "platform/input/Keyboard.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Both codes must stay below 256, because indexKeys uses them as array positions.
struct KeyCode {
    UINT virtualKey;
    UINT scanCode;
    char character;  // unshifted, letters in upper case; 0 when the key types nothing
};

// Set-1 scan codes of a US keyboard. Where a scan code has two keys (the navigation keys and their
// keypad twins, the left and right modifiers), the first entry is the one a scan code maps back to.
constexpr std::array keyCodes{
    KeyCode{VK_ESCAPE, 0x01, 0x1B},    KeyCode{'1', 0x02, '1'},         KeyCode{'2', 0x03, '2'},
    KeyCode{'3', 0x04, '3'},           KeyCode{'4', 0x05, '4'},         KeyCode{'5', 0x06, '5'},
    KeyCode{'6', 0x07, '6'},           KeyCode{'7', 0x08, '7'},         KeyCode{'8', 0x09, '8'},
    KeyCode{'9', 0x0A, '9'},           KeyCode{'0', 0x0B, '0'},         KeyCode{VK_OEM_MINUS, 0x0C, '-'},
    KeyCode{VK_OEM_PLUS, 0x0D, '='},   KeyCode{VK_BACK, 0x0E, 0x08},    KeyCode{VK_TAB, 0x0F, '\t'},
    KeyCode{'Q', 0x10, 'Q'},           KeyCode{'W', 0x11, 'W'},         KeyCode{'E', 0x12, 'E'},
    KeyCode{'R', 0x13, 'R'},           KeyCode{'T', 0x14, 'T'},         KeyCode{'Y', 0x15, 'Y'},
    KeyCode{'U', 0x16, 'U'},           KeyCode{'I', 0x17, 'I'},         KeyCode{'O', 0x18, 'O'},
    KeyCode{'P', 0x19, 'P'},           KeyCode{VK_OEM_4, 0x1A, '['},    KeyCode{VK_OEM_6, 0x1B, ']'},
    KeyCode{VK_RETURN, 0x1C, '\r'},    KeyCode{VK_CONTROL, 0x1D, 0},    KeyCode{VK_LCONTROL, 0x1D, 0},
    KeyCode{VK_RCONTROL, 0x1D, 0},     KeyCode{'A', 0x1E, 'A'},         KeyCode{'S', 0x1F, 'S'},
    KeyCode{'D', 0x20, 'D'},           KeyCode{'F', 0x21, 'F'},         KeyCode{'G', 0x22, 'G'},
    KeyCode{'H', 0x23, 'H'},           KeyCode{'J', 0x24, 'J'},         KeyCode{'K', 0x25, 'K'},
    KeyCode{'L', 0x26, 'L'},           KeyCode{VK_OEM_1, 0x27, ';'},    KeyCode{VK_OEM_7, 0x28, '\''},
    KeyCode{VK_OEM_3, 0x29, '`'},      KeyCode{VK_SHIFT, 0x2A, 0},      KeyCode{VK_LSHIFT, 0x2A, 0},
    KeyCode{VK_OEM_5, 0x2B, '\\'},     KeyCode{'Z', 0x2C, 'Z'},         KeyCode{'X', 0x2D, 'X'},
    KeyCode{'C', 0x2E, 'C'},           KeyCode{'V', 0x2F, 'V'},         KeyCode{'B', 0x30, 'B'},
    KeyCode{'N', 0x31, 'N'},           KeyCode{'M', 0x32, 'M'},         KeyCode{VK_OEM_COMMA, 0x33, ','},
    KeyCode{VK_OEM_PERIOD, 0x34, '.'}, KeyCode{VK_OEM_2, 0x35, '/'},    KeyCode{VK_DIVIDE, 0x35, '/'},
    KeyCode{VK_RSHIFT, 0x36, 0},       KeyCode{VK_MULTIPLY, 0x37, '*'}, KeyCode{VK_MENU, 0x38, 0},
    KeyCode{VK_LMENU, 0x38, 0},        KeyCode{VK_RMENU, 0x38, 0},      KeyCode{VK_SPACE, 0x39, ' '},
    KeyCode{VK_CAPITAL, 0x3A, 0},      KeyCode{VK_F1, 0x3B, 0},         KeyCode{VK_F2, 0x3C, 0},
    KeyCode{VK_F3, 0x3D, 0},           KeyCode{VK_F4, 0x3E, 0},         KeyCode{VK_F5, 0x3F, 0},
    KeyCode{VK_F6, 0x40, 0},           KeyCode{VK_F7, 0x41, 0},         KeyCode{VK_F8, 0x42, 0},
    KeyCode{VK_F9, 0x43, 0},           KeyCode{VK_F10, 0x44, 0},        KeyCode{VK_NUMLOCK, 0x45, 0},
    KeyCode{VK_SCROLL, 0x46, 0},       KeyCode{VK_HOME, 0x47, 0},       KeyCode{VK_NUMPAD7, 0x47, '7'},
    KeyCode{VK_UP, 0x48, 0},           KeyCode{VK_NUMPAD8, 0x48, '8'},  KeyCode{VK_PRIOR, 0x49, 0},
    KeyCode{VK_NUMPAD9, 0x49, '9'},    KeyCode{VK_SUBTRACT, 0x4A, '-'}, KeyCode{VK_LEFT, 0x4B, 0},
    KeyCode{VK_NUMPAD4, 0x4B, '4'},    KeyCode{VK_CLEAR, 0x4C, 0},      KeyCode{VK_NUMPAD5, 0x4C, '5'},
    KeyCode{VK_RIGHT, 0x4D, 0},        KeyCode{VK_NUMPAD6, 0x4D, '6'},  KeyCode{VK_ADD, 0x4E, '+'},
    KeyCode{VK_END, 0x4F, 0},          KeyCode{VK_NUMPAD1, 0x4F, '1'},  KeyCode{VK_DOWN, 0x50, 0},
    KeyCode{VK_NUMPAD2, 0x50, '2'},    KeyCode{VK_NEXT, 0x51, 0},       KeyCode{VK_NUMPAD3, 0x51, '3'},
    KeyCode{VK_INSERT, 0x52, 0},       KeyCode{VK_NUMPAD0, 0x52, '0'},  KeyCode{VK_DELETE, 0x53, 0},
    KeyCode{VK_DECIMAL, 0x53, '.'},    KeyCode{VK_F11, 0x57, 0},        KeyCode{VK_F12, 0x58, 0},
    KeyCode{VK_LWIN, 0x5B, 0},         KeyCode{VK_RWIN, 0x5C, 0},       KeyCode{VK_APPS, 0x5D, 0},
};

// Entry of the first key of each code, or -1: every posted keystroke maps its key, so MapVirtualKeyA
// looks the entry up instead of searching the table.
using KeyIndex = std::array<std::int16_t, 256>;

// Runs at compile time. A table code of 256 or more would index outside the array, which a
// constant expression does not allow, so the build would fail.
constexpr KeyIndex indexKeys(bool byScanCode)
{
    KeyIndex index{};
    index.fill(-1);
    // From the last entry back, so that the first entry of a shared code is the one left.
    for (std::size_t entry = keyCodes.size(); entry-- > 0;) {
        const KeyCode& key = keyCodes[entry];
        // A later write replaces an earlier one: for scan code 0x47 the VK_NUMPAD7 entry is stored
        // first and then overwritten by VK_HOME, which stands before it in the table.
        index[byScanCode ? key.scanCode : key.virtualKey] = static_cast<std::int16_t>(entry);
    }
    return index;
}

// Both indexes are constants, so threads can read them without a lock.
constexpr KeyIndex keysByVirtualKey = indexKeys(false);
constexpr KeyIndex keysByScanCode = indexKeys(true);

// Null when no key has the code. Otherwise the pointer leads into the constant table and stays
// valid for the whole run.
const KeyCode* findKey(bool byScanCode, UINT code)
{
    // Both indexes have 256 places, so one test serves either of them.
    if (code >= keysByVirtualKey.size())
        return nullptr;
    // The -1 of an unused code has to be caught before the cast, which would turn it into a huge
    // position.
    const std::int16_t entry = (byScanCode ? keysByScanCode : keysByVirtualKey)[code];
    return entry < 0 ? nullptr : &keyCodes[static_cast<std::size_t>(entry)];
}

}  // namespace

// An unknown code or mapping type gives 0. So does MAPVK_VK_TO_CHAR for a known key that types
// nothing, such as VK_F1, so 0 alone does not tell the two apart.
extern "C" UINT MapVirtualKeyA(UINT code, UINT mapType)
{
    switch (mapType) {
    case MAPVK_VK_TO_VSC:
        if (const KeyCode* key = findKey(false, code))
            return key->scanCode;
        return 0;
    case MAPVK_VSC_TO_VK:
        // A shared scan code gives its first key: 0x1D becomes VK_CONTROL, not VK_LCONTROL or
        // VK_RCONTROL.
        if (const KeyCode* key = findKey(true, code))
            return key->virtualKey;
        return 0;
    case MAPVK_VK_TO_CHAR:
        if (const KeyCode* key = findKey(false, code))
            return static_cast<unsigned char>(key->character);
        return 0;
    default:
        return 0;
    }
}

namespace platform {
// The scan code fills bits 16 to 23: 'A' has 0x1E and so adds 0x001E0000. A key that is not in the
// table adds nothing there.
LPARAM keyMessageLParam(UINT virtualKey, bool keyUp)
{
    constexpr DWORD repeatCountOne = 1;
    constexpr DWORD extendedKey = 1u << 24;
    // Bit 30 is the previous key state and bit 31 the transition state; a key release carries
    // both.
    constexpr DWORD keyReleased = (1u << 30) | (1u << 31);
    // The mask keeps the scan code to eight bits, so it cannot spill into the flags from bit 24
    // up.
    const DWORD scanCode = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC) & 0xFF;
    const DWORD bits = repeatCountOne | (scanCode << 16) | extendedKey | (keyUp ? keyReleased : 0);
    return static_cast<LPARAM>(bits);
}
}
