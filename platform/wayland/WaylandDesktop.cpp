/*
 * Lists, activates and types into the windows a Wayland compositor announces, over one client
 * connection. Compositor events reach the free listener functions, which pass them to the object
 * registered as listener data; a toplevel's changes gather in pending fields and take effect
 * together at its done event. Events are handled only while this code dispatches, so queries poll
 * first, and a pointer to a toplevel holds only until the next dispatch. Keys go wherever the
 * focus is, so a message is delivered only when its window is the activated one. After a
 * connection error, queries find no window.
 */
#include "platform/wayland/WaylandDesktop.h"

#include "foreign-toplevel-v1.h"
#include "platform/wayland/VirtualKeyboard.h"
#include "platform/window/Messages.h"
#include "virtual-keyboard-v1.h"

#include <wayland-client.h>

#include <poll.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform::wayland {

namespace {

// The versions we speak: the foreign-toplevel protocol's third adds the `parent` event, which we take
// and ignore; lower versions serve as well.
constexpr std::uint32_t foreignToplevelVersion = 3;
constexpr std::uint32_t seatVersion = 1;
// How long the end of a run waits for the compositor to take the last key releases.
constexpr std::chrono::seconds lastKeysLimit{2};

void onSyncDone(void* data, wl_callback*, std::uint32_t)
{
    *static_cast<bool*>(data) = true;
}

const wl_callback_listener syncListener = {onSyncDone};

void onTitle(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title)
{
    static_cast<WaylandDesktop::Toplevel*>(data)->pendingTitle = title ? title : "";
}

void onAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId)
{
    static_cast<WaylandDesktop::Toplevel*>(data)->pendingAppId = appId ? appId : "";
}

void onOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}

// The event carries the complete set of states, so a missing "activated" means the window lost it.
// An empty array therefore stores false, not "unchanged".
void onState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states)
{
    bool activated = false;
    const auto* state = static_cast<const std::uint32_t*>(states->data);
    // The array's size is in bytes: 8 bytes hold two states.
    for (std::size_t index = 0; index < states->size / sizeof(std::uint32_t); ++index)
        activated = activated || state[index] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
    static_cast<WaylandDesktop::Toplevel*>(data)->pendingActivated = activated;
}

void onDone(void* data, zwlr_foreign_toplevel_handle_v1*)
{
    auto* toplevel = static_cast<WaylandDesktop::Toplevel*>(data);
    toplevel->desktop->settled(*toplevel);
}

void onClosed(void* data, zwlr_foreign_toplevel_handle_v1*)
{
    auto* toplevel = static_cast<WaylandDesktop::Toplevel*>(data);
    toplevel->desktop->closed(*toplevel);
}

void onParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

// The entries are matched to the protocol's events by position; onOutput serves both entering and
// leaving an output. Events of no interest still need a function, because libwayland aborts when
// it dispatches to a null entry.
const zwlr_foreign_toplevel_handle_v1_listener toplevelListener = {
    onTitle, onAppId, onOutput, onOutput, onState, onDone, onClosed, onParent,
};

void onToplevel(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle)
{
    static_cast<WaylandDesktop*>(data)->added(handle);
}

void onFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager)
{
    zwlr_foreign_toplevel_manager_v1_destroy(manager);
    static_cast<WaylandDesktop*>(data)->finished();
}

const zwlr_foreign_toplevel_manager_v1_listener managerListener = {onToplevel, onFinished};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    static_cast<WaylandDesktop*>(data)->bound(registry, name, interface, version);
}

void onGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener = {onGlobal, onGlobalRemoved};

// The arguments say what is missing, not what is present, and at least one must be true: with both
// false it would name the virtual keyboard.
std::string lacking(bool foreignToplevel, bool virtualKeyboard)
{
    if (foreignToplevel && virtualKeyboard)
        return "the foreign-toplevel and virtual-keyboard protocols";
    return foreignToplevel ? "the foreign-toplevel protocol" : "the virtual-keyboard protocol";
}

}  // namespace

// Each failure after the connection is made returns through the unique_ptr, so the destructor must
// cope with a desktop on which only some of the globals were bound.
tl::expected<std::unique_ptr<WaylandDesktop>, WaylandDesktop::OpenFailure> WaylandDesktop::open(const char* displayName,
                                                                                                bool typing)
{
    const auto failed = [](Failure kind, std::string message) {
        return tl::unexpected<OpenFailure>(OpenFailure{kind, std::move(message)});
    };
    const char* fromEnvironment = std::getenv("WAYLAND_DISPLAY");
    const std::string name = displayName ? displayName : fromEnvironment ? fromEnvironment : "";
    if (name.empty())
        return failed(Failure::NoDisplay, "WAYLAND_DISPLAY is not set");
    const std::string compositor = "Wayland compositor " + name;
    wl_display* display = wl_display_connect(name.c_str());
    if (!display)
        return failed(Failure::Unreachable,
                      "no Wayland compositor answers at " + name + " (" + std::strerror(errno) + ")");
    std::unique_ptr<WaylandDesktop> desktop(new WaylandDesktop(display, name));
    desktop->registry_ = wl_display_get_registry(display);
    wl_registry_add_listener(desktop->registry_, &registryListener, desktop.get());
    // The first roundtrip lists the globals (we bind ours as they come); the second brings the
    // toplevels the manager announces when bound.
    for (int pass = 0; pass < 2 && !desktop->gone_; ++pass) {
        ++desktop->roundTrips_;
        if (wl_display_roundtrip(display) < 0)
            desktop->fail();
    }
    if (desktop->gone_)
        return failed(Failure::Refused, compositor + " ended the connection");
    // When both protocols are missing, the kind says LacksForeignToplevel while the message names
    // both. The virtual keyboard manager is required even when `typing` is false.
    if (!desktop->manager_ || !desktop->keyboardManager_)
        return failed(desktop->manager_ ? Failure::LacksVirtualKeyboard : Failure::LacksForeignToplevel,
                      compositor + " lacks " + lacking(!desktop->manager_, !desktop->keyboardManager_));
    if (!desktop->seat_)
        return failed(Failure::NoSeat, compositor + " has no seat to type on");
    if (typing) {
        // Counts the roundtrip that VirtualKeyboard::create makes when it uploads the keymap.
        ++desktop->roundTrips_;
        auto keyboard = VirtualKeyboard::create(display, desktop->keyboardManager_, desktop->seat_);
        if (!keyboard)
            return failed(Failure::Refused, compositor + ": " + keyboard.error());
        desktop->keyboard_ = std::move(*keyboard);
    }
    return desktop;
}

WaylandDesktop::WaylandDesktop(wl_display* display, std::string displayName)
    : display_(display), displayName_(std::move(displayName))
{}

WaylandDesktop::~WaylandDesktop()
{
    // Released keys are sent before the connection closes, and the compositor is waited for until it
    // has taken them: one that finds a closed connection drops it without reading what is still
    // unread in it, so the last keys (a modifier's release among them) would never reach the program.
    if (keyboard_) {
        // Destroying the keyboard only queues the key releases; the wait below sends them.
        // Toplevel events may still be dispatched during that wait, so the toplevels must be alive
        // until it is over.
        keyboard_.reset();
        waitForCompositor(lastKeysLimit);
    }
    // Every proxy has to go before wl_display_disconnect, which frees the connection they belong
    // to.
    for (auto& [id, toplevel] : toplevels_)
        zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
    if (manager_)
        zwlr_foreign_toplevel_manager_v1_destroy(manager_);
    if (keyboardManager_)
        zwp_virtual_keyboard_manager_v1_destroy(keyboardManager_);
    if (seat_)
        wl_seat_destroy(seat_);
    if (registry_)
        wl_registry_destroy(registry_);
    // Disconnecting does not send what is still buffered, so the destroy requests above are
    // flushed first.
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

// Runs once for each global announced. The null checks keep the first of each kind, so a second
// one neither replaces nor leaks the proxy already bound.
void WaylandDesktop::bound(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    const std::string_view which = interface;
    // A global cannot be bound above the version the compositor offers, nor should it exceed what
    // the listener covers: an offer of 2 binds 2, an offer of 4 binds 3.
    if (which == zwlr_foreign_toplevel_manager_v1_interface.name && !manager_) {
        manager_ = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
            registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, foreignToplevelVersion)));
        // The listener is set before anything is dispatched again, since events for a proxy
        // without one are dropped, and the first toplevels would go with them.
        zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &managerListener, this);
    } else if (which == zwp_virtual_keyboard_manager_v1_interface.name && !keyboardManager_) {
        keyboardManager_ = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    } else if (which == wl_seat_interface.name && !seat_) {
        // The first seat: a session with more than one is rare, and keys go to the first one's focus.
        seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, seatVersion));
    }
}

void WaylandDesktop::added(zwlr_foreign_toplevel_handle_v1* handle)
{
    if (nextId_ > foreignIdMask) {
        // Half a billion windows in one run: the rest go unseen rather than reuse a handle.
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
        return;
    }
    // The listener keeps a raw pointer to the Toplevel, so it lives on the heap, where its address
    // stays the same. It stays hidden from queries until its first done event sets `known`.
    auto toplevel = std::make_unique<Toplevel>();
    toplevel->desktop = this;
    toplevel->handle = handle;
    toplevel->id = nextId_++;
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &toplevelListener, toplevel.get());
    toplevels_.emplace(toplevel->id, std::move(toplevel));
}

// An empty pending field means "not mentioned", so the old value stays: a batch with only a new
// title leaves appId and activated alone. The exchange empties the field for the next batch;
// moving out of the optional alone would leave it set.
void WaylandDesktop::settled(Toplevel& toplevel)
{
    toplevel.known = true;
    if (toplevel.pendingTitle)
        toplevel.title = *std::exchange(toplevel.pendingTitle, std::nullopt);
    if (toplevel.pendingAppId)
        toplevel.appId = *std::exchange(toplevel.pendingAppId, std::nullopt);
    if (toplevel.pendingActivated)
        toplevel.activated = *std::exchange(toplevel.pendingActivated, std::nullopt);
    // Works in either order of events. When the focus goes from 1 to 2 and 2 settles first,
    // frontId_ becomes 2 and the later loss of 1 does not touch it; when 1 settles first, it is 0
    // until 2 settles.
    if (toplevel.activated)
        frontId_ = toplevel.id;
    else if (frontId_ == toplevel.id)
        frontId_ = 0;
}

void WaylandDesktop::closed(Toplevel& toplevel)
{
    if (frontId_ == toplevel.id)
        frontId_ = 0;
    zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
    // Frees `toplevel` itself, so neither this method nor the listener that called it may use it
    // afterwards.
    toplevels_.erase(toplevel.id);
}

// May be reached several times for one broken connection; the callback runs only the first time.
// gone_ is set before it, so a callback that calls back into poll() returns at once.
void WaylandDesktop::fail()
{
    if (gone_)
        return;
    gone_ = true;
    frontId_ = 0;
    if (goneCallback_)
        goneCallback_();
}

// The compositor handles requests in order, so the answer to this sync shows that it has processed
// everything sent earlier. False when the limit passes or the connection fails first; a limit of 0
// does not wait at all.
bool WaylandDesktop::waitForCompositor(std::chrono::milliseconds limit)
{
    if (gone_)
        return false;
    bool handled = false;
    wl_callback* callback = wl_display_sync(display_);
    wl_callback_add_listener(callback, &syncListener, &handled);
    ++roundTrips_;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (handled || gone_ || left.count() <= 0)
            break;
        poll(left);
    }
    // `handled` is on this stack frame. After a timeout the answer may still come, and destroying
    // the callback keeps it from being written there.
    wl_callback_destroy(callback);
    return handled;
}

// Sends what is buffered, waits up to `wait` for the socket and runs the listeners for what
// arrived. Toplevels may be added or erased meanwhile.
void WaylandDesktop::poll(std::chrono::milliseconds wait)
{
    if (gone_)
        return;
    // Reading may be announced only while no event is queued, so queued ones are dispatched until
    // it succeeds. From then on each path must either read or cancel.
    while (wl_display_prepare_read(display_) != 0)
        if (wl_display_dispatch_pending(display_) < 0)
            return fail();
    // EAGAIN means the socket is full: the rest stays buffered for a later flush and the
    // connection is still good.
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display_);
        return fail();
    }
    pollfd connection{wl_display_get_fd(display_), POLLIN, 0};
    // A hang-up also counts as ready, and the read then reports the error. A timeout or an
    // interrupting signal only cancels the read.
    if (::poll(&connection, 1, static_cast<int>(wait.count())) > 0) {
        if (wl_display_read_events(display_) < 0)
            return fail();
    } else {
        wl_display_cancel_read(display_);
    }
    if (wl_display_dispatch_pending(display_) < 0)
        fail();
}

std::string WaylandDesktop::name()
{
    return "the Wayland compositor " + displayName_;
}

// Null when the connection is gone, the id is unknown or the window has had no done event yet. The
// result must not be kept across another poll, which may erase it.
WaylandDesktop::Toplevel* WaylandDesktop::lookUp(HWND window)
{
    poll();
    if (gone_)
        return nullptr;
    const auto found = toplevels_.find(foreignId(window));
    return found != toplevels_.end() && found->second->known ? found->second.get() : nullptr;
}

HWND WaylandDesktop::foreground()
{
    poll();
    return gone_ || frontId_ == 0 ? nullptr : foreignHandle(frontId_);
}

bool WaylandDesktop::isWindow(HWND window)
{
    return lookUp(window) != nullptr;
}

bool WaylandDesktop::title(HWND window, std::string& text)
{
    const Toplevel* toplevel = lookUp(window);
    if (toplevel)
        text = toplevel->title;
    return toplevel != nullptr;
}

bool WaylandDesktop::className(HWND window, std::string& name)
{
    const Toplevel* toplevel = lookUp(window);
    if (toplevel)
        name = toplevel->appId;
    return toplevel != nullptr;
}

std::vector<HWND> WaylandDesktop::topLevelWindows()
{
    poll();
    std::vector<HWND> topFirst;
    if (gone_)
        return topFirst;
    if (frontId_ != 0)
        topFirst.push_back(foreignHandle(frontId_));
    // Only the front window's place is known; the others follow by descending id, the latest
    // announced first. With windows 1, 2 and 3 and 2 in front, the result is 2, 3, 1.
    for (auto entry = toplevels_.rbegin(); entry != toplevels_.rend(); ++entry)
        if (entry->second->known && entry->first != frontId_)
            topFirst.push_back(foreignHandle(entry->first));
    return topFirst;
}

// True means the request was sent or buffered, not that the window is in front; the compositor
// decides that, and waitUntilInFront() watches for it.
bool WaylandDesktop::activate(HWND window)
{
    Toplevel* toplevel = lookUp(window);
    if (!toplevel)
        return false;
    zwlr_foreign_toplevel_handle_v1_activate(toplevel->handle, seat_);
    if (wl_display_flush(display_) < 0 && errno != EAGAIN)
        fail();
    return !gone_;
}

bool WaylandDesktop::waitUntilInFront(HWND window, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Checked before the time, so even a limit of 0 gets one look at fresh events.
        if (foreground() == window)
            return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (gone_ || left.count() <= 0)
            return false;
        poll(left);
    }
}

// Relies on post() having just polled through isWindow(), which makes frontId_ current.
ForeignWindows::Delivery WaylandDesktop::deliver(HWND window, UINT message, WPARAM wParam)
{
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if (!down && message != WM_KEYUP && message != WM_SYSKEYUP)
        return Delivery::NotDelivered;
    // The virtual keyboard types into the focus: only the activated toplevel can get the key.
    if (frontId_ != foreignId(window) || !keyboard_)
        return Delivery::NotDelivered;
    // The key-up of an ordinary key counts as delivered although nothing is sent: its key-down
    // already sent press and release. A modifier stays held until its key-up or releaseHeldKeys().
    if (keyboard_->deliver(wParam, down) == VirtualKeyboard::Result::NoSuchKey)
        return Delivery::NotDelivered;
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
        fail();
        return Delivery::WindowGone;
    }
    return Delivery::Delivered;
}

// The observer hears of every post after the attempt, undelivered ones included.
ForeignWindows::Delivery WaylandDesktop::post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Delivery delivery = isWindow(window) ? deliver(window, message, wParam) : Delivery::WindowGone;
    if (postObserver_)
        postObserver_(window, message, wParam, lParam, delivery);
    return delivery;
}

void WaylandDesktop::releaseHeldKeys()
{
    if (!keyboard_ || !keyboard_->holdsKeys())
        return;
    // Runs even when the connection is gone, so that the list of held keys is emptied; only the
    // flush is skipped then.
    keyboard_->releaseAll();
    if (!gone_ && wl_display_flush(display_) < 0 && errno != EAGAIN)
        fail();
}

}  // namespace platform::wayland
