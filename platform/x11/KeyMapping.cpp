#include "platform/x11/KeyMapping.h"

#include "platform/input/Keyboard.h"

#include <X11/keysym.h>

#include <array>
#include <utility>

namespace platform::x11 {

namespace {

constexpr std::array<std::pair<WPARAM, KeySym>, 53> namedKeys = {{
    {VK_BACK, XK_BackSpace},
    {VK_TAB, XK_Tab},
    {VK_RETURN, XK_Return},
    {VK_ESCAPE, XK_Escape},
    {VK_SPACE, XK_space},
    {VK_PRIOR, XK_Prior},
    {VK_NEXT, XK_Next},
    {VK_END, XK_End},
    {VK_HOME, XK_Home},
    {VK_LEFT, XK_Left},
    {VK_UP, XK_Up},
    {VK_RIGHT, XK_Right},
    {VK_DOWN, XK_Down},
    {VK_INSERT, XK_Insert},
    {VK_DELETE, XK_Delete},
    {VK_MULTIPLY, XK_KP_Multiply},
    {VK_ADD, XK_KP_Add},
    {VK_SUBTRACT, XK_KP_Subtract},
    {VK_DECIMAL, XK_KP_Decimal},
    {VK_DIVIDE, XK_KP_Divide},
    {VK_OEM_PLUS, XK_plus},
    {VK_OEM_MINUS, XK_minus},
    {VK_OEM_COMMA, XK_comma},
    {VK_OEM_PERIOD, XK_period},
    {VK_OEM_1, XK_semicolon},
    {VK_OEM_2, XK_slash},
    {VK_OEM_3, XK_grave},
    {VK_OEM_4, XK_bracketleft},
    {VK_OEM_5, XK_backslash},
    {VK_OEM_6, XK_bracketright},
    {VK_OEM_7, XK_apostrophe},
    {VK_SHIFT, XK_Shift_L},
    {VK_LSHIFT, XK_Shift_L},
    {VK_CONTROL, XK_Control_L},
    {VK_LCONTROL, XK_Control_L},
    {VK_MENU, XK_Alt_L},
    {VK_LMENU, XK_Alt_L},
    {VK_F1, XK_F1},
    {VK_F2, XK_F2},
    {VK_F3, XK_F3},
    {VK_F4, XK_F4},
    {VK_F5, XK_F5},
    {VK_F6, XK_F6},
    {VK_F7, XK_F7},
    {VK_F8, XK_F8},
    {VK_F9, XK_F9},
    {VK_F10, XK_F10},
    {VK_F11, XK_F11},
    {VK_F12, XK_F12},
    {VK_CAPITAL, XK_Caps_Lock},
    {VK_RSHIFT, XK_Shift_R},
    {VK_RCONTROL, XK_Control_R},
    {VK_RMENU, XK_Alt_R},
}};

}  // namespace

KeySym keysymOfVirtualKey(WPARAM virtualKey)
{
    // Virtual keys for letters equal the capital ASCII codes, and both ranges run without gaps:
    // 'C' is 2 past 'A' and gives XK_c.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return XK_a + (virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9')
        return XK_0 + (virtualKey - '0');
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return XK_KP_0 + (virtualKey - VK_NUMPAD0);
    for (const auto& [key, keysym] : namedKeys)
        if (key == virtualKey)
            return keysym;
    // NoSymbol tells the caller that the key has no counterpart here.
    return NoSymbol;
}

bool isModifierKey(WPARAM virtualKey)
{
    // VK_CAPITAL has a keysym above but does not count as a modifier.
    switch (virtualKey) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_MENU:
    case VK_LMENU:
    case VK_RSHIFT:
    case VK_RCONTROL:
    case VK_RMENU:
        return true;
    default:
        return false;
    }
}

}  // namespace platform::x11
