/*
 * Checks a request's Host first, then its Origin if it changes state, and last its session key if
 * the route needs one. The key comes into being in trade, so until then requests that need a
 * session fail. The lock guards traded_ and session_, which change after construction.
 */
#include "web/security/RequestGuard.h"

#include "web/server/HttpMessage.h"

#include <algorithm>
#include <array>

namespace web {

bool isOwnHost(std::string_view host, int port)
{
    // The name ends at the last colon outside the brackets of an IPv6 address.
    std::string_view name = host;
    std::string_view portText;
    const std::size_t bracketEnd = host.rfind(']');
    const std::size_t colon = host.rfind(':');
    // In "[::1]:8080" the bracket ends at 4 and the colon is at 5, so the port is split off; in
    // "[::1]" the last colon lies inside the brackets and the whole text is the name.
    if (colon != std::string_view::npos && (bracketEnd == std::string_view::npos || colon > bracketEnd)) {
        name = host.substr(0, colon);
        portText = host.substr(colon + 1);
    }
    static constexpr std::array<std::string_view, 3> ownNames = {"localhost", "127.0.0.1", "[::1]"};
    if (std::none_of(ownNames.begin(), ownNames.end(),
                     [&](std::string_view own) { return equalIgnoringCase(name, own); }))
        return false;
    // "localhost:" has a colon but no port and is refused even on port 80.
    if (portText.empty())
        return colon == std::string_view::npos && port == 80;
    return portText == std::to_string(port);
}

bool isOwnOrigin(std::string_view origin, int port)
{
    constexpr std::string_view scheme = "http://";
    if (origin.size() <= scheme.size() || !equalIgnoringCase(origin.substr(0, scheme.size()), scheme))
        return false;
    return isOwnHost(origin.substr(scheme.size()), port);
}

RequestGuard::RequestGuard(AccessToken token, int port) : token_(std::move(token)), port_(port) {}

bool RequestGuard::allows(const RequestFacts& request, Needs needs) const
{
    if (!request.host || !isOwnHost(*request.host, port_))
        return false;
    if (request.changesState && !(request.origin && isOwnOrigin(*request.origin, port_)))
        return false;
    if (needs == Needs::Nothing)
        return true;
    std::lock_guard guard(lock_);
    return session_ && request.sessionHeader && session_->matches(*request.sessionHeader);
}

std::optional<std::string> RequestGuard::trade(std::string_view token)
{
    std::lock_guard guard(lock_);
    if (traded_ || !token_.matches(token))
        return std::nullopt;
    // Spent even when no key can be drawn: the token is never good for a second try.
    traded_ = true;
    session_ = AccessToken::generate();
    if (!session_)
        return std::nullopt;
    return session_->value();
}

}  // namespace web
