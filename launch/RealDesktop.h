#pragma once
// The launcher's --desktop x11: the windows of the X session named by DISPLAY become the other
// applications' windows of the platform for as long as this object lives.
//
// While the program runs, the connection is looked at a few times a second (a timer on a hidden
// window of ours), so that a server that goes away is noticed even when nothing moves. Then the program
// is asked to quit the orderly way (its settings are saved), and serverGone() says so afterwards.

#include "desktop/Trace.h"
#include "platform/window/Window.h"

#include <memory>
#include <string>

// Kept out of this header: Xlib's macros (None, True, Status...) would clash with the program's names.
namespace platform::x11 {
class X11Desktop;
}

class RealDesktop {
public:
    // Connects and installs the X session's windows. Null with `error` naming the cause: no DISPLAY, a
    // server that refuses the connection or cannot be reached.
    static std::unique_ptr<RealDesktop> open(std::string& error);
    // Puts the stand-in desktop back; every key still held is released.
    ~RealDesktop();
    RealDesktop(const RealDesktop&) = delete;
    RealDesktop& operator=(const RealDesktop&) = delete;

    // Writes a line to the trace for every message posted to an X window:
    //     post x11 <class> "<title>" <message> wParam=.. lParam=..[ not delivered]
    void traceInto(desktop::Trace& trace);
    // Stops writing to the trace (before it goes away).
    void stopTracing();

    // True once the X server has gone away; the message is a line for the user.
    bool serverGone() const { return gone; }
    std::string goneMessage() const;

private:
    explicit RealDesktop(std::unique_ptr<platform::x11::X11Desktop> source);
    static LRESULT CALLBACK watchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::unique_ptr<platform::x11::X11Desktop> source;
    HWND watchWindow = nullptr;
    bool gone = false;
};
