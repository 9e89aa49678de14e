/*
 * Hands out message ids in order of first registration, keyed by the lower-cased name.
 */
#include "platform/window/RegisteredMessages.h"

#include <algorithm>
#include <cctype>

namespace platform::detail {

UINT RegisteredMessages::idOf(const char* name)
{
    if (!name || *name == '\0')
        return 0;
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::lock_guard guard(lock_);
    if (auto found = ids_.find(key); found != ids_.end())
        return found->second;
    // Names already known were found above; only new ones fail after 0xFFFF, the 16384th id.
    if (nextId_ > 0xFFFF)
        return 0;
    ids_.emplace(key, nextId_);
    return nextId_++;
}

}  // namespace platform::detail
