#include "platform/x11/X11Desktop.h"

#include "platform/window/Messages.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <algorithm>

namespace platform::x11 {

namespace {

constexpr long watchedEvents = PropertyChangeMask | StructureNotifyMask | FocusChangeMask;
// Cap on the bytes read of one property: titles and classes are short, and a hostile client cannot
// make us read megabytes.
constexpr long propertyLongs = 4096;

// One property read from the server (at most propertyLongs of it); Xlib's copy is freed with it.
struct FetchedProperty {
    // Reads at most `longs` 32-bit units of the property's value: 0 asks only whether it exists.
    FetchedProperty(Display* display, ::Window window, Atom property, Atom type, long longs = propertyLongs)
    {
        unsigned long left = 0;
        fetched_ = XGetWindowProperty(display, window, property, 0, longs, False, type, &type_, &format_, &items, &left,
                                      &data) == Success;
        if (!fetched_)
            data = nullptr;
    }
    ~FetchedProperty()
    {
        if (data)
            XFree(data);
    }
    FetchedProperty(const FetchedProperty&) = delete;
    FetchedProperty& operator=(const FetchedProperty&) = delete;

    // Whether the property exists with items of `format` bits, and of `type` unless that is AnyPropertyType.
    bool holds(Atom type, int format) const
    {
        return data && type_ != None && format_ == format && (type == AnyPropertyType || type_ == type);
    }
    // Whether the server answered; a window that is gone does not.
    bool fetched() const { return fetched_; }
    bool exists() const { return type_ != None; }

    unsigned long items = 0;
    unsigned char* data = nullptr;

private:
    bool fetched_ = false;
    Atom type_ = None;
    int format_ = 0;
};

::Window toX(HWND window)
{
    return static_cast<::Window>(foreignId(window));
}

}  // namespace

Expected<std::unique_ptr<X11Desktop>> X11Desktop::open(const char* displayName)
{
    auto connection = X11Connection::open(displayName);
    if (!connection)
        return failure(std::move(connection.error()));
    return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(*connection)));
}

X11Desktop::X11Desktop(std::unique_ptr<X11Connection> connection)
    : connection_(std::move(connection)), keyboard_(*connection_)
{
    Display* display = connection_->display();
    atoms_.netActiveWindow = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    atoms_.netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    atoms_.utf8String = XInternAtom(display, "UTF8_STRING", False);
    atoms_.wmState = XInternAtom(display, "WM_STATE", False);
    atoms_.netClientListStacking = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
    atoms_.netSupportingWmCheck = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    // The root tells us when the window manager's active window or its list of clients changes (or a
    // window manager starts), and, for a desktop without one, when its children come and go.
    XSelectInput(display, connection_->root(), PropertyChangeMask | SubstructureNotifyMask);
    XFlush(display);
}

X11Desktop::~X11Desktop() = default;

void X11Desktop::takeEvents()
{
    if (connection_->gone())
        return;
    Display* display = connection_->display();
    while (!connection_->gone() && XEventsQueued(display, QueuedAfterReading) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == PropertyNotify) {
            const XPropertyEvent& change = event.xproperty;
            if (change.window == connection_->root()) {
                if (change.atom == atoms_.netActiveWindow)
                    activeKnown_ = false;
                else if (change.atom == atoms_.netClientListStacking)
                    stacking_.reset();
                continue;
            }
            const auto found = windows_.find(change.window);
            if (found == windows_.end())
                continue;
            if (change.atom == atoms_.netWmName || change.atom == XA_WM_NAME)
                found->second.title.reset();
            else if (change.atom == XA_WM_CLASS)
                found->second.className.reset();
        } else if (event.type == FocusIn || event.type == FocusOut) {
            focusedClient_.reset();
        } else if (event.type == DestroyNotify) {
            // Both the root's notice of a child's end and a watched window's own.
            forget(event.xdestroywindow.window);
            if (event.xdestroywindow.event == connection_->root() && stackingFromTree_)
                stacking_.reset();
        } else if (event.xany.window == connection_->root() && stackingFromTree_ &&
                   (event.type == MapNotify || event.type == UnmapNotify || event.type == ReparentNotify ||
                    event.type == ConfigureNotify || event.type == CreateNotify)) {
            // Without a window manager's list, the root's children and their order are the list.
            stacking_.reset();
        }
    }
}

X11Desktop::CachedWindow* X11Desktop::watched(::Window window)
{
    if (window == None || connection_->gone())
        return nullptr;
    // A destroy notice already here may be of an earlier window under the same id, which the server
    // reuses once a client has gone: it is handled before the entry is trusted.
    takeEvents();
    if (const auto found = windows_.find(window); found != windows_.end())
        return &found->second;
    // Watched first, then asked about: if it still exists when the server answers, it existed when the
    // watch began, so its destruction will come to us as a DestroyNotify and drop the entry again.
    Display* display = connection_->display();
    XSelectInput(display, window, watchedEvents);
    XWindowAttributes attributes;
    ++roundTrips_;
    if (!XGetWindowAttributes(display, window, &attributes) || connection_->gone())
        return nullptr;
    return &windows_[window];
}

void X11Desktop::forget(::Window window)
{
    windows_.erase(window);
    std::erase_if(clientOfFocus_,
                  [window](const auto& entry) { return entry.first == window || entry.second == window; });
    if (wmActive_ == window)
        activeKnown_ = false;
    if (focusedClient_ == window)
        focusedClient_.reset();
}

std::optional<std::string> X11Desktop::textProperty(::Window window, Atom property, Atom type)
{
    if (connection_->gone())
        return std::nullopt;
    ++roundTrips_;
    const FetchedProperty fetched(connection_->display(), window, property, type);
    if (!fetched.holds(AnyPropertyType, 8))
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(fetched.data), fetched.items);
}

std::optional<std::vector<unsigned long>> X11Desktop::windowsProperty(::Window window, Atom property)
{
    if (connection_->gone())
        return std::nullopt;
    ++roundTrips_;
    const FetchedProperty fetched(connection_->display(), window, property, XA_WINDOW);
    if (!fetched.holds(XA_WINDOW, 32))
        return std::nullopt;
    // Xlib hands 32-bit items over as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(fetched.data);
    return std::vector<unsigned long>(values, values + fetched.items);
}

bool X11Desktop::windowManagerRuns()
{
    const auto check = windowsProperty(connection_->root(), atoms_.netSupportingWmCheck);
    return check && !check->empty();
}

::Window X11Desktop::clientOf(::Window focus, bool& newlyWatched)
{
    newlyWatched = false;
    if (const auto found = clientOfFocus_.find(focus); found != clientOfFocus_.end())
        return found->second;
    Display* display = connection_->display();
    for (::Window window = focus; window != None && window != connection_->root();) {
        ++roundTrips_;
        const FetchedProperty state(display, window, atoms_.wmState, AnyPropertyType, 0);
        if (!state.fetched())
            return None;
        ::Window root = None, parent = None, *children = nullptr;
        unsigned count = 0;
        const bool hasState = state.exists();
        if (!hasState) {
            ++roundTrips_;
            if (!XQueryTree(display, window, &root, &parent, &children, &count))
                return None;
            if (children)
                XFree(children);
        }
        if (hasState || parent == connection_->root()) {
            // Kept only for a client whose end we will hear of, which drops the entry.
            newlyWatched = !windows_.contains(window);
            if (!watched(window))
                return None;
            clientOfFocus_[focus] = window;
            return window;
        }
        window = parent;
    }
    return None;
}

::Window X11Desktop::focusedClient()
{
    if (focusedClient_)
        return *focusedClient_;
    Display* display = connection_->display();
    ::Window focus = None;
    int revertTo = 0;
    ++roundTrips_;
    XGetInputFocus(display, &focus, &revertTo);
    if (focus == PointerRoot) {
        // Keys go to the window under the pointer.
        ::Window root = None, child = None;
        int rootX, rootY, x, y;
        unsigned mask;
        ++roundTrips_;
        if (!XQueryPointer(display, connection_->root(), &root, &child, &rootX, &rootY, &x, &y, &mask))
            return None;
        focus = child;
    }
    if (focus == None || focus == connection_->root())
        return None;
    bool newlyWatched = false;
    const ::Window client = clientOf(focus, newlyWatched);
    // The focus is the client or inside it, so any move out of it comes to us as a FocusOut on the
    // client, provided we watched it before we asked (the server handles requests in order). A
    // client seen for the first time is asked about once more.
    if (client != None && !newlyWatched)
        focusedClient_ = client;
    return client;
}

std::string X11Desktop::name()
{
    return "the X11 display " + connection_->name();
}

HWND X11Desktop::foreground()
{
    takeEvents();
    if (connection_->gone())
        return nullptr;
    if (!activeKnown_) {
        const auto active = windowsProperty(connection_->root(), atoms_.netActiveWindow);
        wmActive_ = active ? std::optional<::Window>(active->empty() ? None : active->front()) : std::nullopt;
        activeKnown_ = !connection_->gone();
    }
    const ::Window front = wmActive_ ? *wmActive_ : focusedClient();
    // The window manager may still name a window that has just gone: nothing is in front until it
    // names another one.
    if (!watched(front))
        return nullptr;
    return foreignHandle(static_cast<std::uint32_t>(front));
}

bool X11Desktop::isWindow(HWND window)
{
    return watched(toX(window)) != nullptr;
}

bool X11Desktop::title(HWND window, std::string& text)
{
    CachedWindow* entry = watched(toX(window));
    if (!entry)
        return false;
    const ::Window target = toX(window);
    if (!entry->title) {
        std::optional<std::string> name = textProperty(target, atoms_.netWmName, atoms_.utf8String);
        if (!name)
            name = textProperty(target, XA_WM_NAME, AnyPropertyType);
        if (connection_->gone())
            return false;
        entry->title = name.value_or(std::string());
    }
    text = *entry->title;
    return true;
}

bool X11Desktop::className(HWND window, std::string& name)
{
    CachedWindow* entry = watched(toX(window));
    if (!entry)
        return false;
    if (!entry->className) {
        // "instance\0class\0": the class is the second string.
        const std::string both = textProperty(toX(window), XA_WM_CLASS, XA_STRING).value_or(std::string());
        if (connection_->gone())
            return false;
        const auto end = both.find('\0');
        const std::string rest = end == std::string::npos ? std::string() : both.substr(end + 1);
        entry->className = rest.substr(0, rest.find('\0'));
    }
    name = *entry->className;
    return true;
}

std::vector<HWND> X11Desktop::topLevelWindows()
{
    takeEvents();
    if (!stacking_)
        stacking_ = readStacking();
    // A copy: the events handled while the windows are looked at may drop the cached list.
    const std::vector<::Window> bottomFirst = *stacking_;
    std::vector<HWND> topFirst;
    for (auto window = bottomFirst.rbegin(); window != bottomFirst.rend(); ++window) {
        const HWND handle = foreignHandle(static_cast<std::uint32_t>(*window));
        // A list read while a client goes may still name its window.
        if (handle && watched(*window))
            topFirst.push_back(handle);
    }
    return topFirst;
}

std::vector<::Window> X11Desktop::readStacking()
{
    std::vector<::Window> bottomFirst;
    stackingFromTree_ = false;
    if (auto managed = windowsProperty(connection_->root(), atoms_.netClientListStacking)) {
        bottomFirst.assign(managed->begin(), managed->end());
    } else if (!connection_->gone()) {
        stackingFromTree_ = true;
        // No window manager lists its clients: the mapped children of the root are the clients.
        Display* display = connection_->display();
        ::Window root = None, parent = None, *children = nullptr;
        unsigned count = 0;
        ++roundTrips_;
        if (XQueryTree(display, connection_->root(), &root, &parent, &children, &count) && children) {
            for (unsigned index = 0; index < count; ++index) {
                XWindowAttributes attributes;
                ++roundTrips_;
                if (XGetWindowAttributes(display, children[index], &attributes) && attributes.map_state == IsViewable &&
                    !attributes.override_redirect)
                    bottomFirst.push_back(children[index]);
            }
            XFree(children);
        }
    }
    return bottomFirst;
}

bool X11Desktop::activate(HWND window)
{
    const ::Window target = toX(window);
    if (!watched(target))
        return false;
    Display* display = connection_->display();
    foreground();  // learns whether a window manager keeps the active window
    const bool askWindowManager = wmActive_.has_value() || windowManagerRuns();
    connection_->startTrap();
    if (askWindowManager) {
        // Asked as a pager would, which window managers honour without focus-stealing rules.
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = target;
        request.xclient.message_type = atoms_.netActiveWindow;
        request.xclient.format = 32;
        request.xclient.data.l[0] = 2;
        request.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, connection_->root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    } else {
        XRaiseWindow(display, target);
        XSetInputFocus(display, target, RevertToPointerRoot, CurrentTime);
    }
    ++roundTrips_;
    return !connection_->trapFailed();
}

bool X11Desktop::waitUntilInFront(HWND window, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (foreground() == window)
            return true;
        if (connection_->gone())
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // The change comes as an event: the root's _NET_ACTIVE_WINDOW, or FocusIn on the watched window.
        // A reply read while asking may have brought it along into Xlib's queue, where the socket
        // cannot announce it.
        if (XEventsQueued(connection_->display(), QueuedAlready) > 0)
            continue;
        pollfd connection{ConnectionNumber(connection_->display()), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
}

ForeignWindows::Delivery X11Desktop::deliver(HWND window, UINT message, WPARAM wParam)
{
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if (!down && message != WM_KEYUP && message != WM_SYSKEYUP)
        return Delivery::NotDelivered;
    const bool inFront = foreground() == window;
    switch (keyboard_.deliver(toX(window), inFront, wParam, down)) {
    case X11Keyboard::Result::Delivered:
        return Delivery::Delivered;
    case X11Keyboard::Result::NoSuchKey:
        return Delivery::NotDelivered;
    case X11Keyboard::Result::Failed:
        break;
    }
    forget(toX(window));
    return Delivery::WindowGone;
}

ForeignWindows::Delivery X11Desktop::post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Delivery delivery = isWindow(window) ? deliver(window, message, wParam) : Delivery::WindowGone;
    if (postObserver_)
        postObserver_(window, message, wParam, lParam, delivery);
    return delivery;
}

void X11Desktop::releaseHeldKeys()
{
    keyboard_.releaseAll();
}

}  // namespace platform::x11
