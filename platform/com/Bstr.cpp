#include "platform/com/Bstr.h"

#include <cstdlib>
#include <cstring>

namespace {
// Allocations still to succeed before the planned failure; negative when none is planned.
int allocationsBeforeFailure = -1;
long liveStrings = 0;

std::uint32_t* prefixOf(BSTR text)
{
    return reinterpret_cast<std::uint32_t*>(text) - 1;
}

bool plannedFailureIsDue()
{
    if (allocationsBeforeFailure < 0)
        return false;
    return allocationsBeforeFailure-- == 0;
}
}

BSTR SysAllocString(const OLECHAR* source)
{
    if (source == nullptr || plannedFailureIsDue())
        return nullptr;
    std::size_t length = 0;
    while (source[length] != 0)
        ++length;
    const std::size_t bytes = length * sizeof(OLECHAR);
    auto* block = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t) + bytes + sizeof(OLECHAR)));
    if (block == nullptr)
        return nullptr;
    block[0] = static_cast<std::uint32_t>(bytes);
    auto* text = reinterpret_cast<BSTR>(block + 1);
    std::memcpy(text, source, bytes);
    text[length] = 0;
    ++liveStrings;
    return text;
}

void SysFreeString(BSTR text)
{
    if (text == nullptr)
        return;
    std::free(prefixOf(text));
    --liveStrings;
}

UINT SysStringLen(BSTR text)
{
    return text == nullptr ? 0 : *prefixOf(text) / sizeof(OLECHAR);
}

namespace platform {
void failStringAllocation(int successes)
{
    allocationsBeforeFailure = successes < 0 ? 0 : successes;
}

long liveStringCount()
{
    return liveStrings;
}
}
