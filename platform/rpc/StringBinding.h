#pragma once
// The parts of a string binding, "uuid@protseq:address[endpoint,options]", and its text form. The
// characters that delimit the parts are escaped with a backslash inside a part, so a part can never
// change how the rest of the binding is read.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct StringBinding {
    std::string objectUuid;
    std::string protocolSequence;
    std::string networkAddress;
    std::string endpoint;
    std::string options;

    bool operator==(const StringBinding&) const = default;
};

std::string composeStringBinding(const StringBinding& binding);

// Null when the text is not a string binding: no protocol sequence, no ':' after it, an unclosed
// endpoint bracket, text after the bracket, or a dangling escape.
std::optional<StringBinding> parseStringBinding(std::string_view text);

}
