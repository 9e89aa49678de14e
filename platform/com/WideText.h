#pragma once
// Helpers for the UTF-16 texts of the automation layer (member names, ProgIDs).

#include <string>
#include <string_view>

namespace platform {
// Names of members and classes compare without regard to the case of ASCII letters.
bool equalsIgnoringCase(std::u16string_view first, std::u16string_view second);
// UTF-8 form of a UTF-16 text, for traces and messages; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);
// UTF-16 form of a UTF-8 text; a malformed byte becomes U+FFFD.
std::u16string toUtf16(std::string_view text);
}
