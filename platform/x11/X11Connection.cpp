#include "platform/x11/X11Connection.h"

#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <unordered_map>

namespace platform::x11 {

namespace {

// Xlib's handlers are process-wide; they find the connection an error belongs to here.
std::mutex connectionsLock;
std::unordered_map<Display*, X11Connection*> connections;

X11Connection* connectionOf(Display* display)
{
    std::lock_guard guard(connectionsLock);
    const auto found = connections.find(display);
    return found == connections.end() ? nullptr : found->second;
}

int onProtocolError(Display* display, XErrorEvent* event)
{
    if (X11Connection* connection = connectionOf(display))
        connection->recordError(event->serial, event->error_code);
    return 0;
}

// Returning lets Xlib go on to the exit handler below instead of printing.
int onConnectionLost(Display*)
{
    return 0;
}

// Instead of ending the process, Xlib marks the display dead and later calls on it do nothing.
void onConnectionLostInstead(Display* display, void*)
{
    if (X11Connection* connection = connectionOf(display))
        connection->markGone();
}

}  // namespace

Expected<std::unique_ptr<X11Connection>> X11Connection::open(const char* displayName)
{
    const char* named = displayName && *displayName ? displayName : std::getenv("DISPLAY");
    if (!named || !*named)
        return failure("no X display: DISPLAY is not set");
    // The key-release guarantees may run from another thread than the one that pressed.
    static const Status threadsReady = XInitThreads();
    (void)threadsReady;
    XSetErrorHandler(onProtocolError);
    XSetIOErrorHandler(onConnectionLost);
    Display* display = XOpenDisplay(named);
    if (!display)
        return failure(std::string("cannot connect to the X server at \"") + named + "\" (refused or unreachable)");
    std::unique_ptr<X11Connection> connection(new X11Connection(display, named));
    XSetIOErrorExitHandler(display, onConnectionLostInstead, nullptr);
    return connection;
}

X11Connection::X11Connection(Display* display, std::string name)
    : display_(display), root_(DefaultRootWindow(display)), name_(std::move(name))
{
    std::lock_guard guard(connectionsLock);
    connections[display] = this;
}

X11Connection::~X11Connection()
{
    {
        std::lock_guard guard(connectionsLock);
        connections.erase(display_);
    }
    XCloseDisplay(display_);
}

void X11Connection::startTrap()
{
    trapStart_ = gone_ ? 0 : NextRequest(display_);
    trappedError_ = 0;
}

bool X11Connection::trapFailed()
{
    if (!gone_)
        XSync(display_, False);
    return gone_ || trappedError_ != 0;
}

void X11Connection::recordError(unsigned long serial, unsigned char code)
{
    // Errors of requests sent before the trap started belong to someone who did not ask.
    if (serial >= trapStart_)
        trappedError_ = code;
}

bool X11Connection::poll()
{
    if (gone_)
        return false;
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    if (::poll(&connection, 1, 0) <= 0)
        return true;
    // A closed connection reads as readable with nothing in it, which Xlib only notices when it has to
    // wait for an answer; events still buffered must not hide it.
    const bool hungUp = (connection.revents & (POLLHUP | POLLERR)) != 0;
    if ((XEventsQueued(display_, QueuedAfterReading) == 0 || hungUp) && !gone_)
        XSync(display_, False);
    return !gone_;
}

void X11Connection::markGone()
{
    if (gone_)
        return;
    gone_ = true;
    if (goneCallback_)
        goneCallback_();
}

}  // namespace platform::x11
