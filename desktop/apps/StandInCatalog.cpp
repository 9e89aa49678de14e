/*
 * Keeps the kinds in a vector and looks them up by name from front to back. Creation passes the
 * same check that knows() offers, so a factory is called with the empty variant or one its kind
 * lists.
 */
#include "desktop/apps/StandInCatalog.h"

#include <algorithm>

namespace desktop {

void StandInCatalog::add(Kind kind)
{
    const auto same =
        std::find_if(kinds.begin(), kinds.end(), [&](const Kind& known) { return known.name == kind.name; });
    // Replacing in place keeps the name's position in names() and leaves one entry per name.
    if (same != kinds.end())
        *same = std::move(kind);
    else
        kinds.push_back(std::move(kind));
}

// The pointer leads into the vector, so it is good only until the next add, which may move or
// overwrite the kinds.
const StandInCatalog::Kind* StandInCatalog::find(const std::string& name) const
{
    const auto found = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& kind) { return kind.name == name; });
    return found != kinds.end() ? &*found : nullptr;
}

bool StandInCatalog::knows(const std::string& name, const std::string& variant) const
{
    const Kind* kind = find(name);
    if (kind == nullptr)
        return false;
    return variant.empty() || std::find(kind->variants.begin(), kind->variants.end(), variant) != kind->variants.end();
}

std::unique_ptr<StandInApp> StandInCatalog::create(const std::string& name, const std::string& variant,
                                                   Trace& trace) const
{
    if (!knows(name, variant))
        return nullptr;
    // find cannot return null here, because knows has just found the name.
    return find(name)->create(variant, trace);
}

std::vector<std::string> StandInCatalog::names() const
{
    std::vector<std::string> result;
    for (const Kind& kind : kinds)
        result.push_back(kind.name);
    return result;
}

std::vector<std::string> StandInCatalog::variants(const std::string& name) const
{
    const Kind* kind = find(name);
    return kind != nullptr ? kind->variants : std::vector<std::string>{};
}

}
