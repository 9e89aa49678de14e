#include "platform/com/Apartment.h"

namespace {
thread_local int initializationDepth = 0;
}

extern "C" HRESULT CoInitialize(LPVOID)
{
    return initializationDepth++ == 0 ? S_OK : S_FALSE;
}

extern "C" void CoUninitialize()
{
    // An unbalanced call is ignored rather than driving the count negative.
    if (initializationDepth > 0)
        --initializationDepth;
}

namespace platform {
int comInitializationDepth()
{
    return initializationDepth;
}
}
