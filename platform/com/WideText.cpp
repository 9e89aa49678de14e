/*
 * Converts text between UTF-8 and UTF-16 and compares UTF-16 names with ASCII case folding. Both
 * conversions decode one code point at a time and hand it to an append helper that encodes it for
 * the other side. Input that cannot be decoded yields U+FFFD and the loop moves on, so a
 * conversion reports no error to its caller. Nothing here keeps state between calls.
 */
#include "platform/com/WideText.h"

#include <cstdint>

namespace platform {
namespace {
// Changes A to Z alone; É and é stay different, and the locale has no say.
char16_t foldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

constexpr char32_t replacementCharacter = 0xFFFD;

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Values from 0x10000 up become a surrogate pair: U+1F600 leaves 0xF600 after the subtraction,
// whose upper bits give 0xD83D and whose lower ten give 0xDE00.
void appendUtf16(std::u16string& out, char32_t code)
{
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
        return;
    }
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}
}

bool equalsIgnoringCase(std::u16string_view first, std::u16string_view second)
{
    if (first.size() != second.size())
        return false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (foldAscii(first[i]) != foldAscii(second[i]))
            return false;
    }
    return true;
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // The size test comes before text[i + 1] is read, so a high surrogate at the very end
        // counts as unpaired.
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            appendUtf8(out, replacementCharacter);
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

std::u16string toUtf16(std::string_view text)
{
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size()) {
            appendUtf16(out, replacementCharacter);
            ++i;
            continue;
        }
        // The mask keeps the payload of the lead byte: for E2 82 AC it is 0x0F, leaving 2, and the
        // continuation bytes then build 0x82 and 0x20AC.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool wellFormed = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            wellFormed = wellFormed && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        appendUtf16(out, wellFormed && !surrogate && code <= 0x10FFFF ? code : replacementCharacter);
        // After a bad continuation byte only the lead is skipped, so a character that starts
        // inside the broken sequence is still read: 0xC3 followed by 'A' gives U+FFFD and then
        // 'A'.
        i += wellFormed ? length : 1;
    }
    return out;
}
}
