#include "desktop/Trace.h"

#include <algorithm>

namespace desktop {

Trace::Trace(std::size_t linesKept) : linesKept(std::max<std::size_t>(linesKept, 1)) {}

void Trace::write(std::string line)
{
    ++written_;
    lines_.push_back(line);
    if (lines_.size() > linesKept)
        lines_.pop_front();
    // The subscriber gets its own copy: it may write further lines, which moves the stored ones.
    for (const Subscriber& subscriber : subscribers)
        subscriber(line);
}

void Trace::subscribe(Subscriber subscriber)
{
    if (subscriber)
        subscribers.push_back(std::move(subscriber));
}

std::vector<std::string> Trace::linesSince(std::uint64_t count) const
{
    // Kept lines are the last lines_.size() of those written.
    const std::uint64_t firstKept = written_ - lines_.size();
    const std::uint64_t skip = count > firstKept ? std::min<std::uint64_t>(count - firstKept, lines_.size()) : 0;
    return {lines_.begin() + static_cast<std::ptrdiff_t>(skip), lines_.end()};
}

}
