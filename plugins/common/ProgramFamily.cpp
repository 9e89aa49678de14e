/*
 * Compares and reads the window class names by which a family finds a program's keys.
 */
#include "plugins/common/ProgramFamily.h"

#include <algorithm>

#include "platform/window/Window.h"

namespace plugin {

namespace {

char lowerCase(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

}

bool sameClassName(std::string_view first, std::string_view second)
{
    // Lengths must agree too, so "thunderbird" does not match "thunderbird-esr".
    return std::ranges::equal(first, second, [](char a, char b) { return lowerCase(a) == lowerCase(b); });
}

// The view returned points into the caller's buffer and must not outlive it.
std::string_view windowClassName(HWND window, char (&buffer)[256])
{
    buffer[0] = '\0';
    if (window == nullptr)
        return {};
    const int length = GetClassNameA(window, buffer, sizeof buffer);
    return length > 0 ? std::string_view(buffer, static_cast<std::size_t>(length)) : std::string_view();
}

}
