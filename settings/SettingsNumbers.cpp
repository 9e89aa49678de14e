/*
 * Converts text to 32-bit integers by hand. One routine reads a single number from a moving
 * position, and the other calls it repeatedly to fill a caller's array.
 */
#include "settings/SettingsNumbers.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::int32_t> scanInteger(std::string_view text, std::size_t& position)
{
    std::size_t at = position;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    if (at >= text.size() || !isDigit(text[at]))
        return std::nullopt;
    std::uint32_t value = 0;  // unsigned arithmetic wraps, which is exactly the modulo 2^32 we want
    while (at < text.size() && isDigit(text[at]))
        value = value * 10u + static_cast<std::uint32_t>(text[at++] - '0');
    // Negation wraps too: "-1" becomes 0 - 1 = 4294967295, which converts to -1.
    if (negative)
        value = 0u - value;
    position = at;
    return static_cast<std::int32_t>(value);
}

std::size_t scanIntegers(std::string_view text, std::span<std::int32_t> entries)
{
    std::size_t position = 0;
    std::size_t count = 0;
    // Fields are parted by blanks alone: "7 -2,5" sets two entries, then the comma stops the scan
    // and 2 is returned.
    for (; count < entries.size(); ++count) {
        std::optional<std::int32_t> value = scanInteger(text, position);
        if (!value)
            break;
        entries[count] = *value;
    }
    return count;
}
