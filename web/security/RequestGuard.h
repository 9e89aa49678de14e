#pragma once
// Who may talk to the front end. The server listens on the loopback address only, but any web page
// the person visits can still make the browser send requests there, and a rebound host name can make
// them look same-origin. So every request must:
//   - name this server in its Host header: localhost, 127.0.0.1 or [::1] with our port;
//   - carry the session cookie, which only the person's browser has: it was traded for the launch's
//     token (printed on the terminal) and is HttpOnly and SameSite=Strict;
//   - for actions, which change something, also repeat the token in a header. Only a page that could
//     read our own responses knows it, and no other origin can: we never allow cross-origin reads.
// The token may also come as the "token" query parameter of the page address; that is the one-time
// trade for the cookie. Anything else is refused with 403.

#include "web/security/AccessToken.h"

#include <optional>
#include <string>
#include <string_view>

namespace web {

// What the guard looks at in a request; absent headers are none.
struct RequestFacts {
    std::optional<std::string> host;
    std::optional<std::string> cookieHeader;
    std::optional<std::string> actionHeader;
    std::optional<std::string> tokenInQuery;
    bool changesState = false;  // an action (POST)
};

enum class Verdict {
    Allowed,
    TradeTokenForCookie,  // the query token is right: set the cookie and send the page without it
    Forbidden,
};

class RequestGuard {
public:
    static constexpr const char* cookieName = "orbidesk_session";
    static constexpr const char* actionHeaderName = "X-Orbidesk-Token";

    RequestGuard(AccessToken token, int port);

    Verdict judge(const RequestFacts& request) const;
    // The Set-Cookie value that carries the session.
    std::string sessionCookie() const;
    const AccessToken& token() const { return token_; }

private:
    AccessToken token_;
    int port_;
};

// True for "localhost", "127.0.0.1" or "[::1]" (the name without regard to case) followed by ":port";
// the port may be left out only when it is 80, as browsers leave it out then.
bool isOwnHost(std::string_view host, int port);
// The value of the first cookie called `name` in a Cookie header ("a=1; b=2"); none when absent.
std::optional<std::string> cookieValue(std::string_view cookieHeader, std::string_view name);

}  // namespace web
