#pragma once
// A target window is found afresh on every call by a chain of steps from the recorded window: each step
// goes from the previous window to a child or a sibling, and the first step that finds nothing ends the
// search.

#include <initializer_list>

#include "platform/Types.h"

namespace plugin {

struct ChainStep {
    enum class Kind { ChildOfClass, ChildWithTitle, FirstChild, NextSibling };
    Kind kind;
    const char* text;  // class name or title, for the two child searches
};

// The first direct child of the given class (FindWindowExA with no title).
constexpr ChainStep childOfClass(const char* className)
{
    return {ChainStep::Kind::ChildOfClass, className};
}
// The first direct child with the given title (FindWindowExA with no class).
constexpr ChainStep childWithTitle(const char* title)
{
    return {ChainStep::Kind::ChildWithTitle, title};
}
// The child on top (GetWindow with GW_CHILD).
constexpr ChainStep firstChild()
{
    return {ChainStep::Kind::FirstChild, nullptr};
}
// The next window below in z-order (GetWindow with GW_HWNDNEXT).
constexpr ChainStep nextSibling()
{
    return {ChainStep::Kind::NextSibling, nullptr};
}

// Follows the steps from start; null when start is null or any step finds no window.
HWND followChain(HWND start, std::initializer_list<ChainStep> steps);

}
