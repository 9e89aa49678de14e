/*
 * Draws random bytes from the kernel, spells them as hex text, and compares such texts without
 * stopping at the first difference.
 */
#include "web/security/AccessToken.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>

namespace web {

namespace {

constexpr std::size_t tokenBytes = 32;

bool fillRandom(unsigned char* bytes, std::size_t count)
{
    std::size_t filled = 0;
    // A call may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes on
    // from what is filled; other errors give up.
    while (filled < count) {
        const ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

std::optional<AccessToken> AccessToken::generate()
{
    std::array<unsigned char, tokenBytes> bytes{};
    if (!fillRandom(bytes.data(), bytes.size()))
        return std::nullopt;
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * bytes.size());
    for (const unsigned char byte : bytes) {
        // High half first: byte 0xA7 becomes "a7".
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return AccessToken(std::move(text));
}

AccessToken::AccessToken(std::string value) : value_(std::move(value)) {}

bool AccessToken::matches(std::string_view candidate) const
{
    // Two empty texts compare equal, so without the first test an empty token would match an empty
    // candidate.
    return !value_.empty() && equalInConstantTime(value_, candidate);
}

bool equalInConstantTime(std::string_view left, std::string_view right)
{
    // Every byte of the longer text is looked at whatever the contents, and a length difference
    // already makes the answer false.
    const std::size_t length = std::max(left.size(), right.size());
    unsigned difference = left.size() == right.size() ? 0u : 1u;
    for (std::size_t index = 0; index < length; ++index) {
        const unsigned char a = index < left.size() ? static_cast<unsigned char>(left[index]) : 0;
        const unsigned char b = index < right.size() ? static_cast<unsigned char>(right[index]) : 0;
        // Differing bits gather and are not cleared again: 'a' (0x61) against 'c' (0x63) leaves 2.
        difference |= static_cast<unsigned>(a ^ b);
    }
    return difference == 0;
}

}  // namespace web
