/*
 * Builds each string as one block of length prefix, characters and terminator, and hands out the
 * address just past the prefix. SysStringLen and SysFreeString step back from that address, so
 * they work only on pointers made by SysAllocString. The live count and the planned failure belong
 * to the current desktop.
 */
#include "platform/com/Bstr.h"

#include "platform/desktop/Desktop.h"

#include <cstdlib>
#include <cstring>

namespace {
platform::detail::StringAccounting& accounting()
{
    return platform::detail::Desktop::current().strings;
}

std::uint32_t* prefixOf(BSTR text)
{
    return reinterpret_cast<std::uint32_t*>(text) - 1;
}

bool plannedFailureIsDue()
{
    int& allocationsBeforeFailure = accounting().allocationsBeforeFailure;
    if (allocationsBeforeFailure < 0)
        return false;
    // After failStringAllocation(2) the counter reads 2, 1, 0: two allocations pass, the third
    // fails and leaves -1, which ends the plan.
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
    // For a three-character text this asks for 4 + 6 + 2 = 12 bytes; the prefix then stores 6,
    // leaving out the terminator.
    auto* block = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t) + bytes + sizeof(OLECHAR)));
    if (block == nullptr)
        return nullptr;
    block[0] = static_cast<std::uint32_t>(bytes);
    auto* text = reinterpret_cast<BSTR>(block + 1);
    std::memcpy(text, source, bytes);
    text[length] = 0;
    ++accounting().liveStrings;
    return text;
}

void SysFreeString(BSTR text)
{
    if (text == nullptr)
        return;
    std::free(prefixOf(text));
    --accounting().liveStrings;
}

UINT SysStringLen(BSTR text)
{
    return text == nullptr ? 0 : *prefixOf(text) / sizeof(OLECHAR);
}

namespace platform {
void failStringAllocation(int successes)
{
    // A negative counter means no plan, so a negative request is raised to 0 and fails the next
    // allocation.
    accounting().allocationsBeforeFailure = successes < 0 ? 0 : successes;
}

long liveStringCount()
{
    return accounting().liveStrings;
}
}
