#pragma once
// One program described as data: the application name the list shows (also its name in the settings
// file), the window classes it serves, and its functions with their defaults and keys. Some programs of
// one profile take other keys for a function than the rest ("for" sections); they are kept per class.

#include "pluginhost/profile/KeyChord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FunctionKeys {
    KeySequence positive;        // pressed for an axis value above 0
    KeySequence zeroOrNegative;  // for 0 and below
};

struct ProfileFunction {
    std::string name;
    std::uint32_t threshold = 0;
    std::uint32_t rate = 0;
    // The axis (0 to 5, X to C) this function takes on a first start, and whether it is reversed there.
    std::optional<unsigned> firstStartAxis;
    bool firstStartReversed = false;
    FunctionKeys keys;
};

// Keys that the windows of some classes take for some functions instead of the functions' own.
struct ClassKeys {
    std::vector<std::string> classes;
    std::vector<std::pair<std::size_t, FunctionKeys>> functionKeys;  // index into Profile::functions
};

struct Profile {
    static constexpr int version = 1;

    std::string applicationName;
    std::vector<std::string> classes;
    std::vector<ProfileFunction> functions;
    std::vector<ClassKeys> classKeys;

    // Whether a window of that class is one of the profile's programs (letters compared without regard
    // to case).
    bool serves(std::string_view className) const;
    // The keys a window of that class takes for the function at `functionIndex`.
    const FunctionKeys& keysFor(std::string_view className, std::size_t functionIndex) const;
};

// Whether two class names are the same, letters compared without regard to case.
bool sameClassName(std::string_view first, std::string_view second);
