/*
 * Judges a recording one line at a time, giving a sentence that names the first fault found, or an
 * empty string. Both checks cut the line into fields at spaces and tabs; a description line is
 * then judged by its key, an event line field by field from the left. Text quoted from a line
 * passes through printable on its way into a message. Nothing is kept between calls, so the caller
 * chooses which check a line gets.
 */
#include "drivers/replay/RecordingSyntax.h"

#include <linux/input.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <vector>

namespace drivers {

namespace {

// The fields are views into `text`, so they must not outlive it. A run of blanks separates like a
// single one, so no field is empty, and blank text gives no fields.
std::vector<std::string_view> fieldsOf(std::string_view text)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t')
            ++at;
        if (at > start)
            fields.push_back(text.substr(start, at - start));
    }
    return fields;
}

// True for empty text too, so callers test the length themselves.
bool allDigits(std::string_view text)
{
    // The cast matters: isdigit is undefined for a negative char, which a byte from 0x80 up may
    // be.
    for (const char each : text)
        if (!std::isdigit(static_cast<unsigned char>(each)))
            return false;
    return true;
}

// A hexadecimal number of one to `digits` digits, without "0x".
bool isHex(std::string_view text, std::size_t digits)
{
    for (const char each : text)
        if (!std::isxdigit(static_cast<unsigned char>(each)))
            return false;
    return !text.empty() && text.size() <= digits;
}

// from_chars accepts a minus but no plus or leading blank, and fails on empty or overflowing text.
// Comparing `end` refuses leftovers: "12a" stops at the "a".
bool isInt(std::string_view text)
{
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size();
}

std::string quoted(std::string_view text)
{
    return "\"" + printable(text) + "\"";
}

// Fields after the key: `hexCount` hexadecimal numbers of up to `hexDigits` digits, then between
// `fewestInts` and `mostInts` decimal ints.
std::string numbersProblem(const std::vector<std::string_view>& fields, std::size_t hexCount, std::size_t hexDigits,
                           std::size_t fewestInts, std::size_t mostInts, const char* what)
{
    // The key is fields[0], so `fields` must not be empty or this would wrap round. An "A:" line
    // needs 1 + 4 to 1 + 5 numbers: five or six, the first hexadecimal.
    const std::size_t given = fields.size() - 1;
    if (given < hexCount + fewestInts || given > hexCount + mostInts)
        return std::string(what) + " has " + std::to_string(given) + " numbers, not " +
               std::to_string(hexCount + fewestInts) +
               (mostInts > fewestInts ? " or " + std::to_string(hexCount + mostInts) : "");
    for (std::size_t index = 1; index <= given; ++index) {
        const bool hex = index <= hexCount;
        if (hex ? !isHex(fields[index], hexDigits) : !isInt(fields[index]))
            return std::string(what) + ": " + quoted(fields[index]) + " is not " +
                   (hex ? "a hexadecimal number of up to " + std::to_string(hexDigits) + " digits"
                        : "a whole number that fits an int");
    }
    return {};
}

}  // namespace

std::string printable(std::string_view text)
{
    std::string shown;
    for (const char each : text) {
        const auto byte = static_cast<unsigned char>(each);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += each;
            continue;
        }
        // Backslash, x, two digits and the closing null: byte 0x1b becomes \x1b. A backslash
        // already in the text stays as it is.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        shown += escaped;
    }
    return shown;
}

std::string descriptionLineProblem(std::string_view line)
{
    // Only a # in the first column counts; an indented one is refused below as an unknown key.
    if (line.starts_with("#"))
        return {};
    const std::vector<std::string_view> fields = fieldsOf(line);
    const std::string_view key = fields.empty() ? std::string_view() : fields[0];
    if (key == "N:") {
        // Bytes from 0x80 up pass, so a UTF-8 name is accepted; the tab may be what separates key
        // and name.
        for (const char each : line)
            if (static_cast<unsigned char>(each) < 0x20 && each != '\t')
                return "the device's name has control characters";
        return {};
    }
    if (key == "I:")
        return numbersProblem(fields, 4, 4, 0, 0, "the device's identity (I:)");
    if (key == "P:")
        return numbersProblem(fields, 8, 2, 0, 0, "a line of properties (P:)");
    if (key == "B:")
        return numbersProblem(fields, 9, 2, 0, 0, "a line of event bits (B:)");
    if (key == "A:")
        return numbersProblem(fields, 1, 2, 4, 5, "an absolute axis (A:)");
    if (key == "L:" || key == "S:")
        return numbersProblem(fields, 1, 2, 1, 1, key == "L:" ? "a light's state (L:)" : "a switch's state (S:)");
    return "not a line of a device description (N:, I:, P:, B:, A:, L:, S: or a # comment): " + quoted(line);
}

std::string eventLineProblem(std::string_view line)
{
    // evemu-record follows each event with a comment naming it.
    const std::vector<std::string_view> fields = fieldsOf(line.substr(0, line.find('#')));
    if (fields.empty() || fields[0] != "E:")
        return "not an event line (E: SECONDS.MICROSECONDS TYPE CODE VALUE): " + quoted(line);
    if (fields.size() != 5)
        return "an event line has " + std::to_string(fields.size() - 1) +
               " fields, not 4 (SECONDS.MICROSECONDS TYPE CODE VALUE)";

    const std::string_view time = fields[1];
    // "12.000345" splits into "12" and "000345". Without a point the whole field becomes the
    // seconds, and the empty microseconds fail the length test.
    const std::size_t point = time.find('.');
    const std::string_view seconds = time.substr(0, point);
    const std::string_view microseconds = point == std::string_view::npos ? "" : time.substr(point + 1);
    if (seconds.empty() || !allDigits(seconds) || microseconds.size() != 6 || !allDigits(microseconds))
        return "the time " + quoted(time) + " is not SECONDS.MICROSECONDS with six digits of microseconds";
    unsigned long long second = 0;
    // Digits alone can still overflow; from_chars reports that instead of wrapping.
    const auto [end, failure] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), second);
    if (failure != std::errc() || end != seconds.data() + seconds.size() || second > latestEventSecond)
        return "the time " + quoted(time) + " is too late (more than " + std::to_string(latestEventSecond) +
               " seconds)";

    if (!isHex(fields[2], 4))
        return "the event type " + quoted(fields[2]) + " is not a hexadecimal number of up to four digits";
    // stoul cannot throw here, since isHex has passed one to four digits. "1f" is 31, equal to
    // EV_MAX, and passes; "20" is 32 and is refused.
    if (std::stoul(std::string(fields[2]), nullptr, 16) > EV_MAX)
        return "the event type " + quoted(fields[2]) + " is not one the kernel has";
    if (!isHex(fields[3], 4))
        return "the event code " + quoted(fields[3]) + " is not a hexadecimal number of up to four digits";
    if (!isInt(fields[4]))
        return "the event value " + quoted(fields[4]) + " is not a whole number that fits an int";
    return {};
}

}  // namespace drivers
