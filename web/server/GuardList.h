#pragma once
// The guards of one server: the launch's own, and one more for each one-time address handed out later
// (a second start of the program asks for one to open the page again). Each guard trades its token
// once for a session key of its own, so every page opened this way has its own session and none of
// them can spend another's token. A request passes when any guard lets it pass.

#include "web/security/RequestGuard.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

class GuardList {
public:
    // Any thread.
    void add(AccessToken token, int port);
    bool allows(const RequestFacts& request, Needs needs) const;
    // The session key of the first guard that takes `token`; none when no guard does.
    std::optional<std::string> trade(std::string_view token);

private:
    mutable std::mutex lock_;
    std::vector<std::unique_ptr<RequestGuard>> guards_;
};

}  // namespace web
