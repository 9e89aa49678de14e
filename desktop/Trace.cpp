#include "desktop/Trace.h"

#include <algorithm>

namespace desktop {

void Trace::write(std::string line)
{
    lines_.push_back(line);
    // The subscriber gets its own copy: it may write further lines, which moves the stored ones.
    for (const Subscriber& subscriber : subscribers)
        subscriber(line);
}

void Trace::subscribe(Subscriber subscriber)
{
    if (subscriber)
        subscribers.push_back(std::move(subscriber));
}

std::vector<std::string> Trace::linesSince(std::size_t count) const
{
    const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(std::min(count, lines_.size()));
    return {first, lines_.end()};
}

}
