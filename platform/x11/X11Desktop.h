#pragma once
// The windows of an X11 session as the other applications' windows of the platform (see
// platform/window/ForeignWindows.h).
//
// - In front: the window manager's _NET_ACTIVE_WINDOW when it keeps one; otherwise the input focus,
//   walked up to the client window that carries WM_STATE or is a child of the root. Either is cached
//   until an event says it changed (a PropertyNotify on the root, a FocusIn or FocusOut on a client).
// - The list of top-level windows is the window manager's _NET_CLIENT_LIST_STACKING, or without one the
//   mapped children of the root; it is cached until the root says it changed (a PropertyNotify, or a
//   child mapped, unmapped, restacked or gone).
// - Titles are _NET_WM_NAME (UTF-8 bytes as they are) or else WM_NAME; the class is the class part of
//   WM_CLASS. Both are cached per window and dropped when a PropertyNotify says they changed, so that
//   routing a motion event, or posting a key to the window in front, usually costs no round trip.
// - Key messages become real key events (see X11Keyboard.h); other messages mean nothing to an X client
//   and are not delivered.
// - A window that vanished answers like a destroyed window; a server that went away ends every call
//   with a failure, and the owner is told once (X11Connection::onGone).

#include "platform/window/ForeignWindows.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Keyboard.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::x11 {

class X11Desktop : public ForeignWindows {
public:
    // Connects to the display (null: $DISPLAY); a failure saying why it cannot.
    static Expected<std::unique_ptr<X11Desktop>> open(const char* displayName);
    ~X11Desktop() override;

    // "the X11 display" and the display's name.
    std::string name() override;
    HWND foreground() override;
    bool isWindow(HWND window) override;
    bool title(HWND window, std::string& text) override;
    bool className(HWND window, std::string& name) override;
    std::vector<HWND> topLevelWindows() override;
    bool activate(HWND window) override;
    Delivery post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void releaseHeldKeys() override;
    // The wait is on the server's events (the root's _NET_ACTIVE_WINDOW, FocusIn on the window).
    bool waitUntilInFront(HWND window, std::chrono::milliseconds limit) override;

    X11Connection& connection() { return *connection_; }
    // Every post to one of our windows, with what became of it.
    using PostObserver = std::function<void(HWND, UINT, WPARAM, LPARAM, Delivery)>;
    void observePosts(PostObserver observer) { postObserver_ = std::move(observer); }
    // Requests that waited for the server's answer, since the connection was opened.
    std::uint64_t roundTrips() const { return roundTrips_; }

private:
    struct Atoms {
        Atom netActiveWindow, netWmName, utf8String, wmState, netClientListStacking, netSupportingWmCheck;
    };
    struct CachedWindow {
        std::optional<std::string> title;  // none: not known (yet, or any more)
        std::optional<std::string> className;
    };

    explicit X11Desktop(std::unique_ptr<X11Connection> connection);

    // Handles every event that has arrived, without waiting.
    void takeEvents();
    // The cache entry of a window that exists, after the events that arrived are handled; null when it
    // does not (then nothing is kept of it). A window seen for the first time is watched for changes and
    // for its end, which drops the entry: the server gives a gone client's ids to the next client.
    CachedWindow* watched(::Window window);
    void forget(::Window window);
    // A property's bytes (8-bit items) or 32-bit items; none when absent or the window is gone.
    std::optional<std::string> textProperty(::Window window, Atom property, Atom type);
    std::optional<std::vector<unsigned long>> windowsProperty(::Window window, Atom property);
    // The top-level windows, bottom first, as the server has them now.
    std::vector<::Window> readStacking();
    // Whether a window manager announces itself on the root (then it, not we, gives the focus).
    bool windowManagerRuns();
    // The client window the focus is in (None when there is none); `newlyWatched` when it was not
    // watched before this call.
    ::Window clientOf(::Window focus, bool& newlyWatched);
    ::Window focusedClient();
    Delivery deliver(HWND window, UINT message, WPARAM wParam);

    std::unique_ptr<X11Connection> connection_;
    Atoms atoms_{};
    X11Keyboard keyboard_;
    std::unordered_map<::Window, CachedWindow> windows_;
    std::unordered_map<::Window, ::Window> clientOfFocus_;
    // The window manager's active window: unknown, absent (no window manager keeps one), or a window.
    bool activeKnown_ = false;
    std::optional<::Window> wmActive_;
    // The client that has the input focus while no focus event said otherwise; none: ask the server.
    std::optional<::Window> focusedClient_;
    // The top-level windows, bottom first, while no event said they changed; whether they came from the
    // root's children (no window manager lists its clients).
    std::optional<std::vector<::Window>> stacking_;
    bool stackingFromTree_ = false;
    PostObserver postObserver_;
    std::uint64_t roundTrips_ = 0;
};

}  // namespace platform::x11
