/*
 * Gathers the bytes of one connection into HTTP requests, however the bytes are split on arrival.
 * Each add() appends to one buffer, parses the head once its blank line is there, then waits for
 * the body length the head declared. After Complete, take() hands the request out and keeps the
 * bytes behind it, so a pipelined request can be picked up by a later add(), even one with no new
 * bytes. A refusal is final: the reader stays Refused and ignores further input.
 */
#include "web/server/RequestReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace web {

namespace {

constexpr std::string_view headEnd = "\r\n\r\n";

bool isTokenCharacter(char c)
{
    // The cast matters because isalnum is undefined for negative values, which a plain char above
    // 127 can have.
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

RequestReader::RequestReader(std::size_t largestHead, std::size_t largestBody)
    : largestHead(largestHead), largestBody(largestBody)
{}

RequestReader::State RequestReader::add(std::string_view bytes)
{
    if (refusalStatus != 0)
        return State::Refused;
    buffer.append(bytes);
    // Zero means no head has been parsed yet, so a head is parsed once, however many pieces its
    // body comes in.
    if (headLength == 0) {
        const State head = parseHead();
        if (head != State::Complete)
            return head;
    }
    if (buffer.size() - headLength < bodyLength)
        return State::Incomplete;
    return State::Complete;
}

RequestReader::State RequestReader::parseHead()
{
    // Browsers may send a stray line break between requests.
    while (buffer.starts_with("\r\n"))
        buffer.erase(0, 2);
    const std::size_t end = buffer.find(headEnd);
    // Checked before the end is found, so a head that never ends cannot grow the buffer without
    // limit.
    if (end == std::string::npos)
        return buffer.size() > largestHead ? refuse(431) : State::Incomplete;
    if (end + headEnd.size() > largestHead)
        return refuse(431);

    std::string_view head(buffer.data(), end);
    const std::size_t lineEnd = std::min(head.find("\r\n"), head.size());
    const std::string_view requestLine = head.substr(0, lineEnd);
    const std::size_t firstSpace = requestLine.find(' ');
    // Without a first space, npos + 1 wraps to 0 and this search finds nothing either, so the
    // check below covers both.
    const std::size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos ||
        requestLine.find(' ', secondSpace + 1) != std::string_view::npos)
        return refuse(400);
    const std::string_view method = requestLine.substr(0, firstSpace);
    const std::string_view target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::string_view version = requestLine.substr(secondSpace + 1);
    if (method.empty() || !std::all_of(method.begin(), method.end(), isTokenCharacter) || !target.starts_with('/'))
        return refuse(400);
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return refuse(400);

    HttpRequest parsed;
    parsed.method = method;
    const std::size_t question = target.find('?');
    parsed.path = target.substr(0, question);
    if (question != std::string_view::npos)
        parsed.query = target.substr(question + 1);

    // With no header lines, lineEnd is already head.size(); the clamp then leaves rest empty
    // instead of letting substr throw.
    std::string_view rest = head.substr(std::min(lineEnd + 2, head.size()));
    while (!rest.empty()) {
        const std::size_t next = std::min(rest.find("\r\n"), rest.size());
        const std::string_view line = rest.substr(0, next);
        rest.remove_prefix(std::min(next + 2, rest.size()));
        const std::size_t colon = line.find(':');
        if (colon == 0 || colon == std::string_view::npos)
            return refuse(400);
        const std::string_view name = line.substr(0, colon);
        // A space is no token character, so "Host : x" and indented continuation lines are
        // refused.
        if (!std::all_of(name.begin(), name.end(), isTokenCharacter))
            return refuse(400);
        parsed.headers.emplace_back(lowerCase(name), std::string(trimmed(line.substr(colon + 1))));
    }

    // Bodies come with a length only: a chunked body is refused rather than read in a second way.
    if (parsed.header("transfer-encoding"))
        return refuse(501);
    std::size_t length = 0;
    if (const auto lengthText = parsed.header("content-length")) {
        const char* first = lengthText->data();
        const char* last = first + lengthText->size();
        const auto [stop, failure] = std::from_chars(first, last, length);
        // The whole value must be digits: "12a" stops early, "-5" does not parse, and a number too
        // big for size_t gives 400 rather than 413.
        if (failure != std::errc() || stop != last || lengthText->empty())
            return refuse(400);
        if (length > largestBody)
            return refuse(413);
    } else if (parsed.changesState()) {
        return refuse(411);
    }
    // Members are set only after every check has passed; head and its parts are views into buffer,
    // while parsed holds copies.
    request = std::move(parsed);
    headLength = end + headEnd.size();
    bodyLength = length;
    return State::Complete;
}

HttpRequest RequestReader::take()
{
    HttpRequest taken = std::move(request);
    // Call only after Complete, and copy the body before the erase below removes it.
    taken.body = buffer.substr(headLength, bodyLength);
    buffer.erase(0, headLength + bodyLength);
    headLength = 0;
    bodyLength = 0;
    request = {};
    return taken;
}

RequestReader::State RequestReader::refuse(int status)
{
    refusalStatus = status;
    return State::Refused;
}

}  // namespace web
