/*
 * Converts between foreign ids and handles, and reaches the installed source and its settings
 * through the current desktop. To tell which foreign window is in front, it remembers the last one
 * that counted and reports that one while a passed-over window covers it.
 */
#include "platform/window/ForeignWindows.h"

#include "platform/desktop/Desktop.h"

namespace platform {

bool isForeignHandle(HWND window)
{
    const auto value = reinterpret_cast<std::uintptr_t>(window);
    // The range is 0x40000000 to 0x5FFFFFFF. Its first value lies inside, but foreignHandle never
    // returns it because id 0 is refused.
    return value >= foreignHandleBase && value <= (foreignHandleBase | foreignIdMask);
}

HWND foreignHandle(std::uint32_t id)
{
    if (id == 0 || id > foreignIdMask)
        return nullptr;
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(foreignHandleBase | id));
}

std::uint32_t foreignId(HWND window)
{
    if (!isForeignHandle(window))
        return 0;
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)) & foreignIdMask;
}

void installForeignWindows(ForeignWindows* source)
{
    detail::Desktop::current().foreignWindows = source;
    // A handle remembered from the previous source means nothing to the new one.
    detail::Desktop::current().foreignFrontBefore = nullptr;
}

ForeignWindows* foreignWindows()
{
    return detail::Desktop::current().foreignWindows;
}

std::string desktopName()
{
    ForeignWindows* source = foreignWindows();
    return source ? source->name() : "the stand-in desktop";
}

void passOverForeignWindowsTitled(std::string marker)
{
    detail::Desktop::current().passedOverTitle = std::move(marker);
    // The remembered window may itself match the new marker.
    detail::Desktop::current().foreignFrontBefore = nullptr;
}

HWND foreignForeground(ForeignWindows& source)
{
    detail::Desktop& desktop = detail::Desktop::current();
    const HWND front = source.foreground();
    std::string title;
    // A window whose title cannot be read counts as in front, like one without the marker.
    if (!front || desktop.passedOverTitle.empty() || !source.title(front, title) ||
        title.find(desktop.passedOverTitle) == std::string::npos) {
        // A moment with nothing in front (between two windows) forgets nothing.
        if (front)
            desktop.foreignFrontBefore = front;
        return front;
    }
    if (desktop.foreignFrontBefore && !source.isWindow(desktop.foreignFrontBefore))
        desktop.foreignFrontBefore = nullptr;
    return desktop.foreignFrontBefore;
}

void setProgramInFront(bool inFront)
{
    detail::Desktop::sharedWithThreads()->programInFront.store(inFront);
}

bool programInFront()
{
    return detail::Desktop::sharedWithThreads()->programInFront.load();
}

}  // namespace platform
