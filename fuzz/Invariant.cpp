/*
 * Prints the message and aborts the process when a condition fails.
 */
#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

void requireInvariant(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}
