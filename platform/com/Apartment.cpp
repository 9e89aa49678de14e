/*
 * Counts nested COM initialisations per thread in one locked map held by the current desktop.
 * CoInitialize raises the calling thread's entry, CoUninitialize lowers it, and
 * comInitializationDepth reads it.
 */
#include "platform/com/Apartment.h"

#include "platform/desktop/Desktop.h"

namespace platform::detail {

int ComApartments::enter()
{
    std::lock_guard guard(lock_);
    // A missing entry starts at 0, so the value before the increment is 0 just for the outermost
    // call, which CoInitialize reports as S_OK.
    return depths_[std::this_thread::get_id()]++;
}

void ComApartments::leave()
{
    std::lock_guard guard(lock_);
    const auto found = depths_.find(std::this_thread::get_id());
    if (found == depths_.end())
        return;
    // Erasing at zero keeps balanced threads out of the map, so an absent entry means depth 0.
    if (--found->second == 0)
        depths_.erase(found);
}

int ComApartments::depth()
{
    std::lock_guard guard(lock_);
    const auto found = depths_.find(std::this_thread::get_id());
    return found == depths_.end() ? 0 : found->second;
}

}  // namespace platform::detail

extern "C" HRESULT CoInitialize(LPVOID)
{
    return platform::detail::Desktop::current().comApartments.enter() == 0 ? S_OK : S_FALSE;
}

extern "C" void CoUninitialize()
{
    platform::detail::Desktop::current().comApartments.leave();
}

namespace platform {
int comInitializationDepth()
{
    return detail::Desktop::current().comApartments.depth();
}
}
