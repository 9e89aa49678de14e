#pragma once
// A secret of the front end: the launch's token, which the page receives in the address printed on the
// terminal, and the session key it trades it for (see RequestGuard).

#include <optional>
#include <string>
#include <string_view>

namespace web {

class AccessToken {
public:
    // 32 random bytes from the kernel as 64 hex digits; none when the kernel gives no randomness
    // (the front end then refuses to start rather than serve with a guessable token).
    static std::optional<AccessToken> generate();
    // For tests: a token with a known value.
    explicit AccessToken(std::string value);

    const std::string& value() const { return value_; }
    // Compares in time that depends only on the lengths, so a guess learns nothing from the answer's
    // timing.
    bool matches(std::string_view candidate) const;

private:
    std::string value_;
};

// Equality of two texts in time independent of where they differ.
bool equalInConstantTime(std::string_view left, std::string_view right);

}  // namespace web
