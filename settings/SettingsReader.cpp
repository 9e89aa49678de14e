/*
 * Reads lines and numbers from a stream one character at a time, looking ahead with peek so that a
 * character it does not want stays for the next read. Every error goes through fail(), which sets
 * a flag that nothing here clears, so callers can test the result of each read or check once at
 * the end.
 */
#include "settings/SettingsReader.h"

#include <limits>

namespace {

constexpr int endOfFile = std::char_traits<char>::eof();

// Takes an int so that the end-of-file value from peek() can be passed in; it matches no blank and
// ends the skipping loop.
bool isBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

SettingsReader::SettingsReader(std::istream& input) : input_(input)
{
    if (!input_)
        failed_ = true;
}

bool SettingsReader::fail()
{
    failed_ = true;
    return false;
}

bool SettingsReader::readLine(std::string& line)
{
    line.clear();
    if (failed_)
        return false;
    bool readAnything = false;
    for (;;) {
        int c = input_.get();
        if (c == endOfFile) {
            // A last line without a line end still counts; reading when nothing is left does not.
            if (!readAnything)
                return fail();
            return true;
        }
        readAnything = true;
        if (c == '\n')
            return true;
        // A CR without an LF behind it is kept as an ordinary character of the line.
        if (c == '\r' && input_.peek() == '\n') {
            input_.get();
            return true;
        }
        // Tested after the line ends, so 254 characters plus a line end still pass and the 255th
        // character fails.
        if (line.size() == maxLineLength) {
            line.clear();
            return fail();
        }
        line.push_back(static_cast<char>(c));
    }
}

bool SettingsReader::readUnsigned(std::uint32_t& value)
{
    if (failed_)
        return false;
    while (isBlank(input_.peek()))
        input_.get();
    bool negative = false;
    if (input_.peek() == '+' || input_.peek() == '-')
        negative = input_.get() == '-';
    if (!isDigit(input_.peek()))
        return fail();
    std::uint64_t magnitude = 0;
    bool tooLarge = false;
    while (isDigit(input_.peek())) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(input_.get() - '0');
        // Clamping keeps the next multiplication within 64 bits however many digits follow, while
        // the loop still consumes them all.
        if (magnitude > std::numeric_limits<std::uint32_t>::max()) {
            tooLarge = true;
            magnitude = std::numeric_limits<std::uint32_t>::max();
        }
    }
    if (tooLarge)
        return fail();
    std::uint32_t result = static_cast<std::uint32_t>(magnitude);
    value = negative ? 0u - result : result;
    return true;
}

bool SettingsReader::readFlag(bool& value)
{
    std::uint32_t number = 0;
    if (!readUnsigned(number))
        return false;
    // "-1" arrives here as 4294967295 and is refused as well.
    if (number > 1)
        return fail();
    value = number == 1;
    return true;
}
