#pragma once
// One connection to an X server, with our own error handling: no X error ever reaches Xlib's default
// handler (which prints and, for a lost connection, ends the process).
//
// Protocol errors (BadWindow for a window that vanished, and the like) are recorded; a caller that
// needs to know whether its requests failed brackets them with startTrap()/trapFailed(), which costs
// one round trip. A lost connection (the server went away) marks the connection gone for good: every
// later use of it must stop, and the owner is told once through the callback.

#include "platform/errors/Expected.h"

#include <X11/Xlib.h>

#include <functional>
#include <memory>
#include <string>

namespace platform::x11 {

class X11Connection {
public:
    // Connects to `displayName` (null or empty: $DISPLAY). A failure saying why: no display named, or
    // the server refused or could not be reached.
    static Expected<std::unique_ptr<X11Connection>> open(const char* displayName);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    Display* display() const { return display_; }
    ::Window root() const { return root_; }
    const std::string& name() const { return name_; }

    // Starts recording the protocol errors of the requests sent from now on (no round trip).
    void startTrap();
    // Waits for the server to handle everything sent so far; true when any of it failed since
    // startTrap(), or the connection is gone.
    bool trapFailed();

    // True once the server has gone away; nothing may be asked of the display any more.
    bool gone() const { return gone_; }
    // Called once, on the user-interface thread, when the connection is lost.
    void onGone(std::function<void()> callback) { goneCallback_ = std::move(callback); }
    // Reads what the server has sent without waiting; this is how a lost connection is noticed while
    // the program is idle. False when the connection is gone.
    bool poll();

    // Called by our handlers.
    void recordError(unsigned long serial, unsigned char code);
    void markGone();

private:
    X11Connection(Display* display, std::string name);

    Display* display_;
    ::Window root_;
    std::string name_;
    unsigned long trapStart_ = 0;
    unsigned char trappedError_ = 0;
    bool gone_ = false;
    std::function<void()> goneCallback_;
};

}  // namespace platform::x11
