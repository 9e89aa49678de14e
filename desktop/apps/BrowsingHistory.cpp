/*
 * Moves an index within a page list that holds at least one page.
 */
#include "desktop/apps/BrowsingHistory.h"

#include <algorithm>

namespace desktop {

// An empty list becomes one empty page, so size() - 1 cannot wrap. The clamp reads the member, as
// the parameter may be moved from.
BrowsingHistory::BrowsingHistory(std::vector<std::string> pages, std::size_t current)
    : pages(pages.empty() ? std::vector<std::string>{""} : std::move(pages)),
      current(std::min(current, this->pages.size() - 1))
{}

void BrowsingHistory::back()
{
    if (current > 0)
        --current;
}

void BrowsingHistory::forward()
{
    if (current + 1 < pages.size())
        ++current;
}

}
