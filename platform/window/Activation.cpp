// Which top-level window is in front, the keyboard focus, showing, hiding and enabling windows.
#include "platform/window/DesktopState.h"
#include "platform/window/ForeignWindows.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowOps.h"

using platform::detail::Window;
using platform::detail::windowTable;

using platform::detail::rootOf;

namespace platform::detail {

// Walks up the parents and fails at the first window without WS_VISIBLE, so a child of a hidden
// window is not visible whatever its own style says. An unknown handle skips the loop, and the
// last line turns that into false.
bool isVisible(HWND handle)
{
    for (Window* window = windowTable().find(handle); window; window = windowTable().find(window->parent)) {
        if (!(window->style & WS_VISIBLE))
            return false;
        if (window->parent == nullptr)
            break;
    }
    return windowTable().find(handle) != nullptr;
}

void bringToFront(HWND topLevel)
{
    Window* window = windowTable().find(topLevel);
    if (!window)
        return;
    placeInZOrder(*window, topLevel, HWND_TOP);
    const HWND previous = windowTable().foreground;
    if (previous == topLevel)
        return;
    // Set before the messages, so that a handler asking for the active window gets the new one.
    windowTable().foreground = topLevel;
    if (previous && windowTable().find(previous))
        SendMessageA(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(topLevel));
    // The handler of the first WM_ACTIVATE may destroy windows or bring another to the front; then
    // topLevel must not be told that it is active.
    if (windowTable().find(topLevel) && windowTable().foreground == topLevel)
        SendMessageA(topLevel, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
}

void passFrontOn(HWND leaving)
{
    if (windowTable().foreground != leaving)
        return;
    auto canTakeFront = [leaving](HWND candidate) {
        const Window* window = windowTable().find(candidate);
        return candidate != leaving && window && !window->destroying && isVisible(candidate) &&
               !(window->style & WS_MINIMIZE);
    };
    HWND next = nullptr;
    // The owner comes first, so hiding a dialog gives the front back to the window it belongs to;
    // otherwise the first fitting child of the desktop takes it.
    if (const Window* window = windowTable().find(leaving); window && canTakeFront(window->owner))
        next = window->owner;
    for (HWND candidate : windowTable().desktopWindow().children) {
        if (next)
            break;
        if (canTakeFront(candidate))
            next = candidate;
    }
    // The front stays empty while `leaving` hears of it. If its handler brings some window forward
    // itself, the check below finds a foreground that is not null and leaves that choice alone.
    windowTable().foreground = nullptr;
    if (windowTable().find(leaving))
        SendMessageA(leaving, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(next));
    if (next && windowTable().find(next) && windowTable().foreground == nullptr) {
        windowTable().foreground = next;
        SendMessageA(next, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(leaving));
    }
}

// Picks no successor, unlike passFrontOn(), hence the 0 where WM_ACTIVATE would name the window
// taking over.
void clearFront()
{
    const HWND previous = windowTable().foreground;
    windowTable().foreground = nullptr;
    if (previous && windowTable().find(previous))
        SendMessageA(previous, WM_ACTIVATE, WA_INACTIVE, 0);
}

}  // namespace platform::detail

extern "C" {

HWND GetForegroundWindow()
{
    platform::ForeignWindows* source = platform::foreignWindows();
    if (source && !platform::programInFront())
        return platform::foreignForeground(*source);
    return windowTable().foreground;
}

// Answers from our own table even while another application's window is in front, so it can differ
// from GetForegroundWindow().
HWND GetActiveWindow()
{
    return windowTable().foreground;
}

BOOL SetForegroundWindow(HWND handle)
{
    if (platform::isForeignHandle(handle)) {
        platform::ForeignWindows* source = platform::foreignWindows();
        return source && source->activate(handle) ? TRUE : FALSE;
    }
    const HWND root = rootOf(handle);
    if (!root)
        return FALSE;
    platform::detail::bringToFront(root);
    return TRUE;
}

HWND SetFocus(HWND handle)
{
    if (handle && !windowTable().find(handle))
        return nullptr;
    const HWND previous = windowTable().focus;
    if (previous == handle)
        return previous;
    // The new focus is stored first, so a handler that calls GetFocus() already sees it. The
    // WM_KILLFOCUS handler may destroy the new window, hence the second lookup.
    windowTable().focus = handle;
    if (previous && windowTable().find(previous))
        SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    if (handle && windowTable().find(handle))
        SendMessageA(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus()
{
    return windowTable().focus;
}

// Turns the command into style changes and a wish for the front, then applies them in that order.
// Returns whether the window's own WS_VISIBLE was set before, not success: showing a hidden window
// gives FALSE.
BOOL ShowWindow(HWND handle, int command)
{
    Window* window = windowTable().find(handle);
    if (!window || handle == windowTable().desktop())
        return FALSE;
    const bool wasVisible = (window->style & WS_VISIBLE) != 0;
    const bool topLevel = !window->isChild();

    bool show = true;
    bool activate = false;
    bool leaveFront = false;
    DWORD setStates = 0;
    DWORD clearStates = 0;
    switch (command) {
    case SW_HIDE:
        show = false;
        leaveFront = true;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        clearStates = WS_MINIMIZE | WS_MAXIMIZE;
        activate = true;
        break;
    case SW_SHOW:
        activate = true;
        break;
    case SW_SHOWMAXIMIZED:
        setStates = WS_MAXIMIZE;
        clearStates = WS_MINIMIZE;
        activate = true;
        break;
    case SW_SHOWMINIMIZED:
        setStates = WS_MINIMIZE;
        clearStates = WS_MAXIMIZE;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        setStates = WS_MINIMIZE;
        clearStates = WS_MAXIMIZE;
        leaveFront = true;
        break;
    case SW_SHOWNOACTIVATE:
        clearStates = WS_MINIMIZE | WS_MAXIMIZE;
        break;
    case SW_SHOWNA:
        break;
    default:
        return FALSE;
    }

    // Restoring a minimized window that has WS_VISIBLE changes only these bits: show equals
    // wasVisible, so no WM_SHOWWINDOW goes out. An unknown command has returned before any change.
    window->style = (window->style & ~clearStates) | setStates;
    if (show != wasVisible) {
        if (show) {
            window->style |= WS_VISIBLE;
            platform::detail::invalidate(*window, nullptr);
        } else {
            window->style &= ~static_cast<DWORD>(WS_VISIBLE);
        }
        SendMessageA(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    }
    // The WM_SHOWWINDOW handler may have destroyed the window, so `window` is not used from here
    // on.
    if (!windowTable().find(handle) || !topLevel)
        return wasVisible ? TRUE : FALSE;
    if (leaveFront)
        platform::detail::passFrontOn(handle);
    else if (activate)
        platform::detail::bringToFront(handle);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND handle)
{
    return platform::detail::isVisible(handle) ? TRUE : FALSE;
}

BOOL IsIconic(HWND handle)
{
    const Window* window = windowTable().find(handle);
    return window && (window->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND handle, BOOL enable)
{
    Window* window = windowTable().find(handle);
    if (!window)
        return FALSE;
    const bool wasDisabled = (window->style & WS_DISABLED) != 0;
    // !enable is true for a request to disable. Disabling a window that is already disabled
    // compares true with true, so nothing changes and no message goes out.
    if (wasDisabled == !enable)
        return wasDisabled ? TRUE : FALSE;
    if (enable)
        window->style &= ~static_cast<DWORD>(WS_DISABLED);
    else
        window->style |= WS_DISABLED;
    if (!enable && windowTable().focus == handle)
        SetFocus(nullptr);
    SendMessageA(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own style alone, so a child of a disabled window can count as enabled,
// while IsWindowVisible() takes the parents in.
BOOL IsWindowEnabled(HWND handle)
{
    const Window* window = windowTable().find(handle);
    return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

}  // extern "C"
