#pragma once
// The seam between the program's own windows and the windows of other applications.
//
// The program's own windows (dialogs, the driver link's hidden window, message boxes) always live in
// the in-process window table. The top-level windows of other applications come from the stand-in
// desktop (in-process windows too: nothing is installed, the default) or from a foreign source such as
// an X server. A foreign source hands out handles in a range of its own that the in-process table never
// reaches; they fit in 32 bits and survive a round trip through LPARAM, even one that sign-extends.
// GetForegroundWindow, GetWindowTextA, GetClassNameA, IsWindow, FindWindowA/FindWindowExA, GetWindow,
// PostMessageA and SetForegroundWindow route foreign handles to the source, so handlers and plug-ins
// call the same functions on both desktops.
//
// The installed source and the "program in front" flag are the seam's whole state; the desktop holds them.
// Only the user-interface thread calls a source.

#include "platform/Types.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class ForeignWindows {
public:
    enum class Delivery {
        Delivered,
        NotDelivered,  // the message means nothing to a foreign window, or the key has no equivalent
        WindowGone,    // no such window (any more): the call fails as for a destroyed window
    };

    virtual ~ForeignWindows() = default;

    // What a person calls this desktop ("the X11 display :1"), for whatever shows where the program
    // runs. Never fails.
    virtual std::string name() = 0;

    // The active top-level application window, or null when none is (or the source has failed).
    virtual HWND foreground() = 0;
    // Whether the handle names a top-level window of the source that still exists.
    virtual bool isWindow(HWND window) = 0;
    // The window's title and class; false when the window is gone.
    virtual bool title(HWND window, std::string& text) = 0;
    virtual bool className(HWND window, std::string& name) = 0;
    // The top-level application windows, topmost first.
    virtual std::vector<HWND> topLevelWindows() = 0;
    // Asks for the window to come to the front; false when it is gone or the request failed.
    virtual bool activate(HWND window) = 0;
    virtual Delivery post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Waits, at most `limit`, until the source reports the window in front. The wait is on the source's
    // own notifications, never a sleep; false when it did not come.
    virtual bool waitUntilInFront(HWND window, std::chrono::milliseconds limit) = 0;
    // Called when the outermost dispatch of a message ends: every key the program still holds down on
    // the source is released, so no key is ever left held.
    virtual void releaseHeldKeys() = 0;
};

// Foreign handles: 0x40000000 plus a 29-bit id. In-process handles count up from 0x10010 and would need
// a billion windows to get there.
constexpr std::uint32_t foreignHandleBase = 0x40000000;
constexpr std::uint32_t foreignIdMask = 0x1FFFFFFF;

bool isForeignHandle(HWND window);
// The handle for a foreign id (ids above foreignIdMask give null), and back (0 for other handles).
HWND foreignHandle(std::uint32_t id);
std::uint32_t foreignId(HWND window);

// Installs the source of the other applications' windows; null puts back the stand-in desktop. The
// caller keeps the source alive while it is installed.
void installForeignWindows(ForeignWindows* source);
// The installed source, or null on the stand-in desktop.
ForeignWindows* foreignWindows();
// The installed source's name, or "the stand-in desktop". Never fails.
std::string desktopName();

// On a foreign desktop, a window whose title holds `marker` (the browser window showing the front end's
// page) never counts as in front: while it is, the foreign window that was in front before it still
// counts (null when that one is gone), as the person works there with the page beside it. Empty: every
// window counts (the default).
void passOverForeignWindowsTitled(std::string marker);
// The source's window in front, with the passed-over windows passed over.
HWND foreignForeground(ForeignWindows& source);

// On a foreign desktop, the program's own window in front (the in-process foreground) counts only while
// the user works in the program (the front end's page has the focus); otherwise the source says which
// window is in front. Ignored on the stand-in desktop.
void setProgramInFront(bool inFront);
bool programInFront();

}  // namespace platform
