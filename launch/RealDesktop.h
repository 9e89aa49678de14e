#pragma once
// The launcher's --desktop x11 and --desktop wayland: the windows of the X session named by DISPLAY, or
// the toplevels of the Wayland compositor named by WAYLAND_DISPLAY, become the other applications'
// windows of the platform for as long as this object lives.
//
// While the program runs, the connection is looked at a few times a second (a timer on a hidden
// window of ours), so that a server that goes away is noticed even when nothing moves. Then the program
// is asked to quit the orderly way (its settings are saved), and serverGone() says so afterwards.

#include "desktop/Trace.h"
#include "platform/errors/Expected.h"
#include "platform/wayland/WaylandDesktop.h"
#include "platform/window/Window.h"

#include <memory>
#include <string>

class RealDesktop {
public:
    // Connects and installs the X session's windows; a failure naming the cause: no DISPLAY, a server
    // that refuses the connection or cannot be reached.
    static platform::Expected<std::unique_ptr<RealDesktop>> open();
    // The same for the Wayland compositor; the failure's kind tells a compositor that answered but lacks
    // what we need (the foreign-toplevel or virtual-keyboard protocol, a seat) from one not there.
    using WaylandFailure = platform::wayland::WaylandDesktop::OpenFailure;
    static tl::expected<std::unique_ptr<RealDesktop>, WaylandFailure> openWayland();
    // Puts the stand-in desktop back; every key still held is released.
    ~RealDesktop();
    RealDesktop(const RealDesktop&) = delete;
    RealDesktop& operator=(const RealDesktop&) = delete;

    // Writes a line to the trace for every message posted to one of the session's windows:
    //     post x11|wayland <class> "<title>" <message> wParam=.. lParam=..[ not delivered]
    void traceInto(desktop::Trace& trace);
    // Stops writing to the trace (before it goes away).
    void stopTracing();

    // True once the X server or compositor has gone away; the message is a line for the user.
    bool serverGone() const { return gone; }
    std::string goneMessage() const;

    // What the two kinds of session have in common beyond the platform's seam (RealDesktop.cpp).
    class Session;

private:
    explicit RealDesktop(std::unique_ptr<Session> session);
    static LRESULT CALLBACK watchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::unique_ptr<Session> session;
    HWND watchWindow = nullptr;
    bool gone = false;
};
