#pragma once
// A plug-in for programs of one kind (document viewers, web browsers...) serves several programs that
// do the same things with different keys. Each program is known by its window class (on the real
// desktop the class part of WM_CLASS; programs spell it differently from version to version, so it is
// compared without regard to case) and brings its own key table, a struct of KeySequence fields that
// the plug-in defines, one field per action. A function entry looks the program up afresh from the
// recorded window on every call, so a window that is gone, or one of another program, gets nothing.

#include <cstdint>
#include <span>
#include <string_view>

#include "plugins/common/KeyChord.h"
#include "plugins/common/Keystrokes.h"
#include "plugins/common/RecordedWindow.h"

namespace plugin {

// Whether two class names are the same, letters compared without regard to case.
bool sameClassName(std::string_view first, std::string_view second);
// The window's class name (at most 255 characters); empty for a null or destroyed window.
std::string_view windowClassName(HWND window, char (&buffer)[256]);

template <typename Keys> struct Program {
    std::string_view className;
    const Keys* keys;
};

template <typename Keys> class ProgramFamily {
public:
    constexpr explicit ProgramFamily(std::span<const Program<Keys>> programs) : programs(programs) {}

    // Whether a window of this class belongs to one of the programs: the family plug-in's window rule.
    bool serves(std::string_view className) const { return keysFor(className) != nullptr; }

    // Presses, in the recorded window, what its program takes for `whenPositive` when the value is
    // above 0, else for `whenZeroOrNegative`. Returns what the last PostMessageA returned; 0 with nothing
    // posted when no window is recorded, it is gone or of no program of the family, or the program has
    // no keys for that action.
    std::int32_t press(std::int32_t value, KeySequence Keys::*whenPositive, KeySequence Keys::*whenZeroOrNegative) const
    {
        const HWND window = recordedWindow().window();
        char className[256];
        const Keys* keys = keysFor(windowClassName(window, className));
        if (keys == nullptr)
            return 0;
        return pressKeys(window, keys->*(value > 0 ? whenPositive : whenZeroOrNegative));
    }

private:
    const Keys* keysFor(std::string_view className) const
    {
        for (const Program<Keys>& program : programs)
            if (sameClassName(program.className, className))
                return program.keys;
        return nullptr;
    }

    std::span<const Program<Keys>> programs;
};

// The function entry that a PluginFunctionDesc names: presses through `family` the keys of
// `whenPositive` for a value above 0, else those of `whenZeroOrNegative` (ProgramFamily::press).
template <const auto& family, auto whenPositive, auto whenZeroOrNegative> std::int32_t pressEntry(std::int32_t value)
{
    return family.press(value, whenPositive, whenZeroOrNegative);
}

}
