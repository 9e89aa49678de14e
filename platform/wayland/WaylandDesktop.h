#pragma once
// The toplevel windows of a Wayland compositor as the other applications' windows of the platform (see
// platform/window/ForeignWindows.h).
//
// - The compositor tells us about its toplevels through the foreign-toplevel protocol: each one's
//   title, app_id (our class) and state, and when it closes. All of it is kept from those events, so
//   routing a motion event (in front, class, title, a key) never waits for the compositor. A toplevel
//   becomes a window once its first `done` has come, and is forgotten when `closed` comes; its handle
//   is a number of ours, never reused in a run.
// - In front is the toplevel whose state holds `activated`.
// - Bringing one to the front is its `activate` request on our seat; the wait for it is on the
//   compositor's events.
// - Key messages go out through one virtual keyboard (VirtualKeyboard.h), which types into whatever
//   has the keyboard focus: a key for a toplevel that is not activated is not delivered, nor is any
//   other message, which means nothing to a Wayland program. When the desktop goes, the keyboard's last
//   releases are waited for (bounded) before the connection closes: a compositor drops a closed
//   connection without reading what is still unread in it.
// - A compositor that went away (or ended our connection) ends every call with a failure, and the owner
//   is told once (onGone).

#include "platform/errors/Expected.h"
#include "platform/window/ForeignWindows.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;
struct zwp_virtual_keyboard_manager_v1;

namespace platform::wayland {

class VirtualKeyboard;

class WaylandDesktop : public ForeignWindows {
public:
    // Why open() failed: its kind, for a caller that chooses another desktop then, and the message.
    enum class Failure { NoDisplay, Unreachable, LacksForeignToplevel, LacksVirtualKeyboard, NoSeat, Refused };
    struct OpenFailure {
        Failure kind;
        std::string message;
    };

    // Connects to the compositor (null name: $WAYLAND_DISPLAY), learns its toplevels and makes the
    // virtual keyboard. Fails, saying why, without WAYLAND_DISPLAY, without a compositor there, with a
    // compositor that lacks one of the two protocols or a seat, and with one that refused us. Without
    // `typing` no keyboard is made (an observer's view: every key is not delivered).
    static tl::expected<std::unique_ptr<WaylandDesktop>, OpenFailure> open(const char* displayName, bool typing = true);
    ~WaylandDesktop() override;

    // "the Wayland compositor " and the socket's name.
    std::string name() override;
    HWND foreground() override;
    bool isWindow(HWND window) override;
    bool title(HWND window, std::string& text) override;
    bool className(HWND window, std::string& name) override;
    // The one in front first, then the others, newest first (the protocol tells no stacking order).
    std::vector<HWND> topLevelWindows() override;
    bool activate(HWND window) override;
    Delivery post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void releaseHeldKeys() override;
    bool waitUntilInFront(HWND window, std::chrono::milliseconds limit) override;

    // The socket's name (e.g. "wayland-1").
    const std::string& displayName() const { return displayName_; }
    // Handles whatever the compositor has sent, waiting at most `wait` for something to come when
    // nothing has; notices a compositor that went away.
    void poll(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    bool gone() const { return gone_; }
    // Called once, when the compositor is found gone.
    void onGone(std::function<void()> callback) { goneCallback_ = std::move(callback); }

    // Every post to one of our windows, with what became of it.
    using PostObserver = std::function<void(HWND, UINT, WPARAM, LPARAM, Delivery)>;
    void observePosts(PostObserver observer) { postObserver_ = std::move(observer); }
    // Requests that waited for the compositor's answer, since the connection was opened.
    std::uint64_t roundTrips() const { return roundTrips_; }

    // What the foreign-toplevel events say of one toplevel; public for the protocol's listeners.
    struct Toplevel {
        WaylandDesktop* desktop = nullptr;
        zwlr_foreign_toplevel_handle_v1* handle = nullptr;
        std::uint32_t id = 0;
        bool known = false;  // its first `done` has come
        std::string title, appId;
        bool activated = false;
        // What came since the last `done`.
        std::optional<std::string> pendingTitle, pendingAppId;
        std::optional<bool> pendingActivated;
    };
    // Listener entry points.
    void added(zwlr_foreign_toplevel_handle_v1* handle);
    void settled(Toplevel& toplevel);
    void closed(Toplevel& toplevel);
    void bound(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version);
    void finished() { manager_ = nullptr; }

private:
    explicit WaylandDesktop(wl_display* display, std::string displayName);

    void fail();
    // Waits at most `limit` until the compositor has handled every request sent so far (a sync
    // callback); false when it did not answer in time or went away.
    bool waitForCompositor(std::chrono::milliseconds limit);
    // The toplevel of a handle, once it is known; null otherwise.
    Toplevel* lookUp(HWND window);
    Delivery deliver(HWND window, UINT message, WPARAM wParam);

    wl_display* display_;
    std::string displayName_;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    zwlr_foreign_toplevel_manager_v1* manager_ = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboardManager_ = nullptr;
    std::unique_ptr<VirtualKeyboard> keyboard_;
    std::map<std::uint32_t, std::unique_ptr<Toplevel>> toplevels_;  // by id: oldest first
    std::uint32_t nextId_ = 1;
    std::uint32_t frontId_ = 0;  // 0: none activated
    bool gone_ = false;
    std::function<void()> goneCallback_;
    PostObserver postObserver_;
    std::uint64_t roundTrips_ = 0;
};

}  // namespace platform::wayland
