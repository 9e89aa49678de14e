/*
 * Uses two connections to one X server: `recorder` owns the window and receives its key presses,
 * while the desktop brings that window to the front. The start maps the window before it opens the
 * desktop and asks for the foreground. After that, key waits read only from `recorder`.
 */
#include "bench/recording/RecordingXvfb.h"

#include "platform/window/ForeignWindows.h"
#include "platform/window/Window.h"
#include "platform/x11/X11Desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <chrono>

namespace bench {

RecordingXvfb::RecordingXvfb() = default;

bool RecordingXvfb::start(const std::string& className, std::string& error)
{
    server = realtest::XvfbServer::start(error);
    if (!server)
        return false;
    recorder = XOpenDisplay(server->display().c_str());
    if (!recorder) {
        error = "the recording client cannot connect";
        return false;
    }
    const ::Window root = DefaultRootWindow(recorder);
    const ::Window window = XCreateSimpleWindow(recorder, root, 0, 0, 200, 200, 0, 0, 0);
    XStoreName(recorder, window, "Recorder");
    // XClassHint takes non-const pointers, hence the copy; it serves as both instance and class
    // name.
    std::string name = className;
    XClassHint hint{name.data(), name.data()};
    XSetClassHint(recorder, window, &hint);
    // Selected before mapping, as the loop below waits for the MapNotify that StructureNotifyMask
    // brings. X refuses the focus to a window that is not yet viewable.
    XSelectInput(recorder, window, KeyPressMask | StructureNotifyMask);
    XMapRaised(recorder, window);
    for (XEvent event; XNextEvent(recorder, &event) == 0 && event.type != MapNotify;) {
    }
    auto opened = platform::x11::X11Desktop::open(server->display().c_str());
    if (!opened) {
        error = std::move(opened.error());
        return false;
    }
    desktop = std::move(*opened);
    platform::installForeignWindows(desktop.get());
    handle = platform::foreignHandle(static_cast<std::uint32_t>(window));
    if (SetForegroundWindow(handle) && desktop->waitUntilInFront(handle, std::chrono::milliseconds(eventWaitLimit)))
        return true;
    error = "the recording window did not come to the front";
    return false;
}

RecordingXvfb::~RecordingXvfb()
{
    platform::installForeignWindows(nullptr);
    desktop.reset();
    if (recorder)
        XCloseDisplay(recorder);
}

std::uint64_t RecordingXvfb::roundTrips() const
{
    // Needs a start that got as far as opening the desktop.
    return desktop->roundTrips();
}

bool RecordingXvfb::nextKeyPress()
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(eventWaitLimit);
    while (Clock::now() < deadline) {
        // Xlib's own queue is emptied before polling, since events it has already read no longer
        // make the socket readable. Further presses stay queued: after two quick ones, the next
        // call returns at once.
        while (XPending(recorder) > 0) {
            XEvent event;
            XNextEvent(recorder, &event);
            if (event.type == KeyPress)
                return true;
        }
        pollfd readable{ConnectionNumber(recorder), POLLIN, 0};
        poll(&readable, 1, eventWaitLimit);
    }
    return false;
}

}  // namespace bench
