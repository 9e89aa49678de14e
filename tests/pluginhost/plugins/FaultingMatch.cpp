// A plug-in whose match fails on every call: with FAULTING_MATCH_THROWS it throws, else it dereferences
// a null pointer. Its one function counts its calls, and so does match, so that a test sees whether the
// host still asks it anything.

#include <cstdio>
#include <stdexcept>

#include "pluginhost/PluginContract.h"

namespace {

// Volatile so that the compiler can neither see the null pointer nor drop the access.
int* volatile nowhere = nullptr;
int matchCalls;
int entryCalls;

int32_t count(int32_t)
{
    ++entryCalls;
    return 1;
}

const PluginFunctionDesc functions[] = {{count, "Count", "", 0, 1}};

}  // namespace

ORBIDESK_PLUGIN_EXPORT void getApplicationName(char* buffer, int size)
{
    std::snprintf(buffer, static_cast<size_t>(size), "%s", FAULTING_MATCH_NAME);
}

ORBIDESK_PLUGIN_EXPORT int getNrofFunctions()
{
    return 1;
}

ORBIDESK_PLUGIN_EXPORT void getFunctions(PluginFunctionDesc* destination, int capacity)
{
    if (destination != nullptr && capacity >= 1)
        destination[0] = functions[0];
}

ORBIDESK_PLUGIN_EXPORT void initialize() {}

ORBIDESK_PLUGIN_EXPORT bool match(HWND window)
{
    ++matchCalls;
    (void)window;
#ifdef FAULTING_MATCH_THROWS
    throw std::runtime_error("match cannot go on");
#else
    return *nowhere != 0;
#endif
}

/* What the tests look at. */
ORBIDESK_PLUGIN_EXPORT int testMatchCalls()
{
    return matchCalls;
}

ORBIDESK_PLUGIN_EXPORT int testEntryCalls()
{
    return entryCalls;
}
