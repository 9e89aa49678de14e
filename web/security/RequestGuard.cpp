#include "web/security/RequestGuard.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace web {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool equalIgnoringCase(std::string_view left, std::string_view right)
{
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool isOwnHost(std::string_view host, int port)
{
    // The name ends at the last colon outside the brackets of an IPv6 address.
    std::string_view name = host;
    std::string_view portText;
    const std::size_t bracketEnd = host.rfind(']');
    const std::size_t colon = host.rfind(':');
    if (colon != std::string_view::npos && (bracketEnd == std::string_view::npos || colon > bracketEnd)) {
        name = host.substr(0, colon);
        portText = host.substr(colon + 1);
    }
    static constexpr std::array<std::string_view, 3> ownNames = {"localhost", "127.0.0.1", "[::1]"};
    if (std::none_of(ownNames.begin(), ownNames.end(),
                     [&](std::string_view own) { return equalIgnoringCase(name, own); }))
        return false;
    if (portText.empty())
        return colon == std::string_view::npos && port == 80;
    return portText == std::to_string(port);
}

std::optional<std::string> cookieValue(std::string_view cookieHeader, std::string_view name)
{
    while (!cookieHeader.empty()) {
        const std::size_t end = std::min(cookieHeader.find(';'), cookieHeader.size());
        const std::string_view pair = trimmed(cookieHeader.substr(0, end));
        cookieHeader.remove_prefix(std::min(end + 1, cookieHeader.size()));
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && trimmed(pair.substr(0, equals)) == name)
            return std::string(trimmed(pair.substr(equals + 1)));
    }
    return std::nullopt;
}

RequestGuard::RequestGuard(AccessToken token, int port) : token_(std::move(token)), port_(port) {}

Verdict RequestGuard::judge(const RequestFacts& request) const
{
    if (!request.host || !isOwnHost(*request.host, port_))
        return Verdict::Forbidden;
    if (request.tokenInQuery)
        return !request.changesState && token_.matches(*request.tokenInQuery) ? Verdict::TradeTokenForCookie
                                                                               : Verdict::Forbidden;
    const auto cookie = request.cookieHeader ? cookieValue(*request.cookieHeader, cookieName) : std::nullopt;
    if (!cookie || !token_.matches(*cookie))
        return Verdict::Forbidden;
    if (request.changesState && !(request.actionHeader && token_.matches(*request.actionHeader)))
        return Verdict::Forbidden;
    return Verdict::Allowed;
}

std::string RequestGuard::sessionCookie() const
{
    return std::string(cookieName) + "=" + token_.value() + "; Path=/; HttpOnly; SameSite=Strict";
}

}  // namespace web
