/*
 * Keeps its guards behind one lock and asks them in the order they were added, stopping at the
 * first that says yes.
 */
#include "web/server/GuardList.h"

#include <algorithm>

namespace web {

void GuardList::add(AccessToken token, int port)
{
    auto guard = std::make_unique<RequestGuard>(std::move(token), port);
    std::lock_guard hold(lock_);
    guards_.push_back(std::move(guard));
}

bool GuardList::allows(const RequestFacts& request, Needs needs) const
{
    std::lock_guard hold(lock_);
    return std::any_of(guards_.begin(), guards_.end(),
                       [&](const auto& guard) { return guard->allows(request, needs); });
}

std::optional<std::string> GuardList::trade(std::string_view token)
{
    std::lock_guard hold(lock_);
    // A guard that has spent its token gives none, so the search goes on to the next.
    for (const auto& guard : guards_)
        if (auto session = guard->trade(token))
            return session;
    return std::nullopt;
}

}  // namespace web
