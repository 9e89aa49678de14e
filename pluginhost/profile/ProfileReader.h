#pragma once
// Reads a profile, the text a person writes to teach Orbidesk a program:
//
//     # Comments are lines that begin with "#"; blank lines and leading blanks do not count.
//     orbidesk-profile 1
//     application Image Viewer (feh)
//     class feh
//
//     function Next/Previous Image
//         threshold 200
//         rate 12
//         first-start B reversed
//         keys Right / Left
//
//     for SomeClass
//         Next/Previous Image: n / p
//
// Each line is a word and the rest of the line, taken as it stands: names hold blanks, slashes and
// brackets without quotes. The first line that counts is the version line. "application" names the
// entry of the application list (at most 63 characters), "class" lines the window classes it serves
// (blank-separated). Each "function" (a name of at most 63 characters without ":"; no name may hold
// another, as the settings file finds a function by a part of its name) needs a threshold, a rate and
// keys: those for a value above 0, "/", those for 0 and below (one side alone serves both; "none" is no
// key); "first-start" gives it an axis on a first start. "for" sections come last and give the windows
// of some of the classes other keys for some functions. Key names: pluginhost/profile/KeyNames.h.

#include "pluginhost/profile/Profile.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

struct ProfileReadResult {
    std::optional<Profile> profile;  // none when the text is no good profile
    int line = 0;                    // the line the error is on; 0 when the file could not be read
    std::string error;

    // "FILE:LINE: what is wrong" ("FILE: what is wrong" without a line).
    std::string diagnostic(const std::string& fileName) const;
};

// The profile the text gives, or the first error in it.
ProfileReadResult readProfile(std::string_view text);
// The same for a file; one that cannot be read, or is larger than any profile (1 MiB), is an error.
ProfileReadResult readProfileFile(const std::filesystem::path& file);

// What the profile gives, as a table a person checks it by: the application, its classes and per
// function the threshold, rate, first-start axis and keys, with the keys of each "for" section.
std::string profileTable(const Profile& profile);
