#pragma once
// Who may talk to the front end. The server listens on the loopback address only, but any web page
// the person visits, and any other local server, can make the browser send requests there, and a
// rebound host name can make them look same-origin. Browsers share cookies among all ports of a host,
// so no cookie carries anything here. Instead:
//   - every request must name this server in its Host header: localhost, 127.0.0.1 or [::1] with our port;
//   - the page and its modules are no secret and need nothing more;
//   - the launch's token reaches the page in the address fragment, which browsers never send anywhere.
//     The page trades it, once, for a session key (POST /api/session); a second trade is refused, so a
//     token read later from the terminal or the history is worth nothing;
//   - every other request must carry the session key in a header. Only script of our own origin can
//     set it, and it lives in that origin's session storage, which no other origin (another port
//     included) can read;
//   - a request that changes something must also come from our own Origin.

#include "web/security/AccessToken.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace web {

// What the guard looks at in a request; absent headers are none.
struct RequestFacts {
    std::optional<std::string> host;
    std::optional<std::string> origin;
    std::optional<std::string> sessionHeader;
    bool changesState = false;  // not GET or HEAD
};

// What a route asks of a request besides our own Host (and our own Origin when it changes state).
enum class Needs { Nothing, Session };

class RequestGuard {
public:
    static constexpr const char* sessionHeaderName = "X-Orbidesk-Session";

    RequestGuard(AccessToken token, int port);

    // Any thread.
    bool allows(const RequestFacts& request, Needs needs) const;
    // The session key for the launch's token, the first time the right token is offered; none for a
    // wrong token, for any later offer, or when the kernel gives no randomness.
    std::optional<std::string> trade(std::string_view token);

private:
    AccessToken token_;
    int port_;
    mutable std::mutex lock_;
    bool traded_ = false;
    std::optional<AccessToken> session_;
};

// True for "localhost", "127.0.0.1" or "[::1]" (the name without regard to case) followed by ":port";
// the port may be left out only when it is 80, as browsers leave it out then.
bool isOwnHost(std::string_view host, int port);
// True for "http://" followed by an own host (see isOwnHost) and nothing else.
bool isOwnOrigin(std::string_view origin, int port);

}  // namespace web
