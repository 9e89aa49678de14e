/*
 * Turns a string binding into text and back. Composing escapes each part's delimiters and adds the
 * separators bare; parsing walks one position through the text, part by part, and takes only bare
 * delimiters as separators. Both sides must agree on the delimiter set.
 */
#include "platform/rpc/StringBinding.h"

namespace platform {

namespace {

constexpr std::string_view delimiters = "@:[],\\";

void appendEscaped(std::string& out, std::string_view part)
{
    for (char c : part) {
        if (delimiters.find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
}

// Reads one part up to the first unescaped character of `stops` (or the end), unescaping as it
// goes. Returns the stop character found, '\0' at the end, or nullopt on a dangling escape.
std::optional<char> readPart(std::string_view text, std::size_t& position, std::string_view stops, std::string& part)
{
    while (position < text.size()) {
        char c = text[position++];
        if (c == '\\') {
            if (position == text.size())
                return std::nullopt;
            part += text[position++];
        } else if (stops.find(c) != std::string_view::npos) {
            return c;
        } else {
            part += c;
        }
    }
    return '\0';
}

// Decides whether an object UUID leads the text. The search ends at the first bare colon, so in
// "p:a@b" the @ belongs to the address and no UUID is read.
bool hasUnescapedAt(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '@')
            return true;
        else if (text[i] == ':')
            return false;
    }
    return false;
}

}

std::string composeStringBinding(const StringBinding& binding)
{
    std::string text;
    if (!binding.objectUuid.empty()) {
        appendEscaped(text, binding.objectUuid);
        text += '@';
    }
    appendEscaped(text, binding.protocolSequence);
    text += ':';
    appendEscaped(text, binding.networkAddress);
    // Options without an endpoint still need the bracket and comma: "p:a[,o]" reads back as an
    // empty endpoint and options "o".
    if (!binding.endpoint.empty() || !binding.options.empty()) {
        text += '[';
        appendEscaped(text, binding.endpoint);
        if (!binding.options.empty()) {
            text += ',';
            appendEscaped(text, binding.options);
        }
        text += ']';
    }
    return text;
}

std::optional<StringBinding> parseStringBinding(std::string_view text)
{
    StringBinding binding;
    std::size_t position = 0;
    if (hasUnescapedAt(text) && readPart(text, position, "@", binding.objectUuid) != '@')
        return std::nullopt;
    if (readPart(text, position, ":", binding.protocolSequence) != ':' || binding.protocolSequence.empty())
        return std::nullopt;
    auto stop = readPart(text, position, "[", binding.networkAddress);
    if (!stop)
        return std::nullopt;
    // Without a bracket the endpoint and options stay empty.
    if (*stop == '\0')
        return binding;
    stop = readPart(text, position, ",]", binding.endpoint);
    if (stop == ',')
        stop = readPart(text, position, "]", binding.options);
    // A dangling escape and a missing bracket both leave a stop other than ']', so this one test
    // refuses them together with trailing text.
    if (stop != ']' || position != text.size())
        return std::nullopt;
    return binding;
}

}
