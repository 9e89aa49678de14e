/*
 * Makes the windows of an X11 or Wayland session the platform's foreign windows and watches that
 * the session stays there. open and openWayland connect and wrap the source in a Session, so the
 * rest of the class need not know which kind it has. The constructor installs the windows and
 * starts a timer on a hidden window; each tick polls the connection. When the source reports that
 * it is gone, a flag is set and the message loop is asked to quit.
 */
#include "launch/RealDesktop.h"

#include "desktop/PostLine.h"
#include "platform/time/Timer.h"
#include "platform/wayland/WaylandDesktop.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "platform/x11/X11Desktop.h"

namespace {

constexpr char watchClass[] = "OrbideskRealDesktopWatch";
constexpr UINT_PTR watchTimer = 1;
// Four polls a second, which bounds how long a lost connection goes unnoticed while messages are
// being handled.
constexpr UINT watchPeriod = 250;  // milliseconds

using Delivery = platform::ForeignWindows::Delivery;
using PostObserver = std::function<void(HWND, UINT, WPARAM, LPARAM, Delivery)>;

}  // namespace

// One session's source of windows with what the launcher needs of it besides the platform's seam.
class RealDesktop::Session {
public:
    // Virtual because RealDesktop deletes the session through this base.
    virtual ~Session() = default;
    virtual platform::ForeignWindows& windows() = 0;
    // The word the trace uses for the session's windows ("x11", "wayland").
    virtual const char* traceName() const = 0;
    virtual void onGone(std::function<void()> callback) = 0;
    virtual void poll() = 0;
    virtual void observePosts(PostObserver observer) = 0;
    virtual std::string goneMessage() const = 0;
};

namespace {

// Both sources offer the same calls under the same names; only the connection differs.
template <typename Source> class SessionOf : public RealDesktop::Session {
public:
    // Takes over the source, which therefore lives as long as the session; windows() hands out a
    // reference into it.
    explicit SessionOf(std::unique_ptr<Source> source) : source(std::move(source)) {}
    platform::ForeignWindows& windows() override { return *source; }
    void observePosts(PostObserver observer) override { source->observePosts(std::move(observer)); }

protected:
    std::unique_ptr<Source> source;
};

// Here the loss of the server and the polling belong to the source's connection, whereas the
// Wayland source offers both itself; that is why these calls are not in the shared template.
class X11Session : public SessionOf<platform::x11::X11Desktop> {
public:
    using SessionOf::SessionOf;
    const char* traceName() const override { return "x11"; }
    void onGone(std::function<void()> callback) override { source->connection().onGone(std::move(callback)); }
    void poll() override { source->connection().poll(); }
    std::string goneMessage() const override
    {
        return "the X server at \"" + source->connection().name() + "\" went away";
    }
};

class WaylandSession : public SessionOf<platform::wayland::WaylandDesktop> {
public:
    using SessionOf::SessionOf;
    const char* traceName() const override { return "wayland"; }
    void onGone(std::function<void()> callback) override { source->onGone(std::move(callback)); }
    void poll() override { source->poll(); }
    std::string goneMessage() const override
    {
        return "the Wayland compositor " + source->displayName() + " went away";
    }
};

}  // namespace

platform::Expected<std::unique_ptr<RealDesktop>> RealDesktop::open()
{
    auto source = platform::x11::X11Desktop::open(nullptr);
    if (!source)
        return platform::failure(std::move(source.error()));
    // Uses new directly because the constructor is private and out of make_unique's reach.
    return std::unique_ptr<RealDesktop>(new RealDesktop(std::make_unique<X11Session>(std::move(*source))));
}

tl::expected<std::unique_ptr<RealDesktop>, RealDesktop::WaylandFailure> RealDesktop::openWayland()
{
    auto source = platform::wayland::WaylandDesktop::open(nullptr);
    // The failure is passed on as it is, not turned into text, so the caller can still tell its
    // kinds apart.
    if (!source)
        return tl::unexpected(std::move(source.error()));
    return std::unique_ptr<RealDesktop>(new RealDesktop(std::make_unique<WaylandSession>(std::move(*source))));
}

RealDesktop::RealDesktop(std::unique_ptr<Session> chosen) : session(std::move(chosen))
{
    // The callback holds `this`, so the object must stay at one address: it is made on the heap
    // and cannot be copied.
    session->onGone([this] {
        // A loss reported more than once posts only one quit message.
        if (gone)
            return;
        gone = true;
        PostQuitMessage(0);
    });
    platform::installForeignWindows(&session->windows());

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = watchProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = watchClass;
    RegisterClassA(&windowClass);
    watchWindow = CreateWindowExA(0, watchClass, "", 0, 0, 0, 0, 0, nullptr, nullptr, windowClass.hInstance, nullptr);
    // Set before the timer starts, so each tick finds its owner.
    SetWindowLongPtrA(watchWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(watchWindow, watchTimer, watchPeriod, nullptr);
}

// The order matters: first the window goes and its timer with it, so nothing polls any more, then
// the platform lets go of the session's windows. Held keys are released last, through the session,
// which is a member and so still exists while this body runs.
RealDesktop::~RealDesktop()
{
    if (watchWindow)
        DestroyWindow(watchWindow);
    platform::installForeignWindows(nullptr);
    session->windows().releaseHeldKeys();
}

LRESULT CALLBACK RealDesktop::watchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the timer matters to this window; everything else gets the default handling.
    if (message != WM_TIMER)
        return DefWindowProcA(window, message, wParam, lParam);
    if (auto* owner = reinterpret_cast<RealDesktop*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
        owner->session->poll();
    return 0;
}

// The observer keeps a reference to the trace, so stopTracing has to be called before the trace is
// destroyed.
void RealDesktop::traceInto(desktop::Trace& trace)
{
    session->observePosts([&trace, name = std::string(session->traceName())](HWND window, UINT message, WPARAM wParam,
                                                                             LPARAM lParam, Delivery delivery) {
        std::string line = desktop::postTraceLine(name, window, message, wParam, lParam);
        // A delivered message gets no addition to its line.
        if (delivery == Delivery::NotDelivered)
            line += " not delivered";
        else if (delivery == Delivery::WindowGone)
            line += " not delivered (the window is gone)";
        trace.write(std::move(line));
    });
}

void RealDesktop::stopTracing()
{
    // The null becomes an empty function, which takes the observer's place and drops its reference
    // to the trace.
    session->observePosts(nullptr);
}

// Does not look at `gone`: the text is true only once serverGone() says so.
std::string RealDesktop::goneMessage() const
{
    return session->goneMessage();
}
