#pragma once
// Texts of handlers and functions live in fixed-size character arrays (they are written to settings
// files and handed across the plug-in boundary as such). Every copy into one is cut to fit and always
// terminated.

#include <cstddef>
#include <cstring>

namespace core {

// Copies `source` into `destination`, truncated to its size less one and terminated. A null source
// leaves the destination as it was.
template <std::size_t Size> void copyFixedText(char (&destination)[Size], const char* source)
{
    static_assert(Size > 0);
    if (source == nullptr)
        return;
    const std::size_t length = strnlen(source, Size - 1);
    std::memcpy(destination, source, length);
    destination[length] = '\0';
}

}
