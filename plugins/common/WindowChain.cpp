/*
 * Walks from a start window to a target, one search per step, keeping nothing between calls.
 */
#include "plugins/common/WindowChain.h"

#include "platform/window/Window.h"

namespace plugin {

namespace {

HWND takeStep(HWND from, const ChainStep& step)
{
    switch (step.kind) {
    case ChainStep::Kind::ChildOfClass:
        return FindWindowExA(from, nullptr, step.text, nullptr);
    case ChainStep::Kind::ChildWithTitle:
        return FindWindowExA(from, nullptr, nullptr, step.text);
    case ChainStep::Kind::FirstChild:
        return GetWindow(from, GW_CHILD);
    case ChainStep::Kind::NextSibling:
        return GetWindow(from, GW_HWNDNEXT);
    }
    return nullptr;
}

}

HWND followChain(HWND start, std::initializer_list<ChainStep> steps)
{
    HWND window = start;
    for (const ChainStep& step : steps) {
        // Checked before each step because FindWindowExA takes a null parent as the desktop and
        // could return another program's window.
        if (window == nullptr)
            return nullptr;
        window = takeStep(window, step);
    }
    // An empty chain returns start itself.
    return window;
}

}
