// A program closed and started again on a real X server: the server gives the gone client's window id
// to the next client's window, while a window manager may still name the gone window for a moment.
// Routing must see the new window as it is (title, class, the handler that claims it), never what was
// known of the old one. The test plays the lagging window manager itself (it writes the root's
// _NET_ACTIVE_WINDOW and _NET_CLIENT_LIST_STACKING), so the moment a real one would lag is certain.

// Before Xlib, whose None macro would clash with a name of its own.
#include <gtest/gtest.h>

#include "core/AppRegistry.h"
#include "core/CAppHandler.h"
#include "platform/window/ForeignWindows.h"
#include "platform/window/Window.h"
#include "pluginhost/PluginHost.h"
#include "tests/support/session/RealSession.h"

#include "platform/x11/X11Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto changeLimit = 5s;

// A client of its own with one shown top-level window, as a small program is.
class Client {
public:
    Client(const std::string& display, const std::string& className, const std::string& title)
        : display_(XOpenDisplay(display.c_str()))
    {
        if (!display_)
            return;
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 100, 0, 0, 0);
        XClassHint hint{const_cast<char*>(className.c_str()), const_cast<char*>(className.c_str())};
        XSetClassHint(display_, window_, &hint);
        XStoreName(display_, window_, title.c_str());
        XMapWindow(display_, window_);
        XSync(display_, False);
    }
    ~Client() { close(); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The program ends: the server destroys its window and frees its ids.
    void close()
    {
        if (display_)
            XCloseDisplay(display_);
        display_ = nullptr;
    }
    realtest::XWindow window() const { return window_; }

private:
    Display* display_;
    ::Window window_ = 0;
};

struct RoutingView {
    std::string title, className, handler;
    bool operator==(const RoutingView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RoutingView& view)
{
    return out << '"' << view.title << "\" " << view.className << " " << view.handler;
}

enum class Place { InFront, Behind };

class ReusedWindowIdTest : public ::testing::TestWithParam<Place> {
protected:
    void SetUp() override
    {
        std::string error;
        server = realtest::XvfbServer::start(error);
        ASSERT_TRUE(server) << error;
        observer = std::make_unique<realtest::Observer>(server->display());
        auto opened = platform::x11::X11Desktop::open(server->display().c_str());
        ASSERT_TRUE(opened) << opened.error();
        desktop = std::move(*opened);
        platform::installForeignWindows(desktop.get());
        ASSERT_NE(plugins.loadPlugin(ORBIDESK_TEST_PLUGIN), nullptr);
        registry.setAllowAppSwitch(true);
    }

    void TearDown() override
    {
        platform::installForeignWindows(nullptr);
        desktop.reset();
        observer.reset();
        server.reset();
    }

    // What a window manager writes on the root.
    void announce(const char* property, const std::vector<realtest::XWindow>& windows)
    {
        Display* display = observer->display();
        std::vector<long> items(windows.begin(), windows.end());
        XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, property, False), XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(items.data()),
                        static_cast<int>(items.size()));
        XSync(display, False);
    }

    RoutingView routingView()
    {
        const HWND front = GetForegroundWindow();
        if (!front)
            return {};
        RoutingView view;
        char text[256] = {};
        GetWindowTextA(front, text, sizeof text);
        view.title = text;
        GetClassNameA(front, text, sizeof text);
        view.className = text;
        bool claimed = false;
        if (CAppHandler* handler = registry.receivingHandler(front, claimed); handler && claimed)
            view.handler = handler->getName();
        return view;
    }

    bool gone(realtest::XWindow window)
    {
        XWindowAttributes attributes;
        return !XGetWindowAttributes(observer->display(), window, &attributes);
    }

    std::unique_ptr<realtest::XvfbServer> server;
    std::unique_ptr<realtest::Observer> observer;
    std::unique_ptr<platform::x11::X11Desktop> desktop;
    AppRegistry registry;
    PluginHost plugins{registry};
};

TEST_P(ReusedWindowIdTest, RoutingSeesTheNewWindowUnderTheOldId)
{
    Client old(server->display(), "Notes", "old notes");
    ASSERT_NE(old.window(), 0u);
    const HWND handle = platform::foreignHandle(static_cast<std::uint32_t>(old.window()));
    const realtest::XWindow elsewhere = observer->showWindow("Elsewhere", changeLimit);
    ASSERT_NE(elsewhere, 0u);
    const bool inFront = GetParam() == Place::InFront;
    announce("_NET_CLIENT_LIST_STACKING", {elsewhere, old.window()});
    announce("_NET_ACTIVE_WINDOW", {inFront ? old.window() : elsewhere});
    // Everything routing and the window list can know of the old window is asked for, so it is cached.
    const RoutingView oldView{"old notes", "Notes", ""};
    const RoutingView elsewhereView{"Elsewhere", "Elsewhere", ""};
    EXPECT_TRUE(observer->waitUntil([&] { return routingView() == (inFront ? oldView : elsewhereView); }, changeLimit))
        << routingView();
    EXPECT_EQ(FindWindowA("Notes", nullptr), handle);

    // The program ends; the window manager has not caught up and still names its window.
    old.close();
    ASSERT_TRUE(observer->waitUntil([&] { return gone(old.window()); }, changeLimit));
    EXPECT_EQ(FindWindowA("Notes", nullptr), nullptr);
    EXPECT_FALSE(IsWindow(handle));
    if (inFront) {
        EXPECT_EQ(GetForegroundWindow(), nullptr) << "a window that is gone is never in front";
    }

    // The program starts again and its window gets the same id.
    Client reopened(server->display(), "MuPDF", "reopened.pdf - 1/3");
    ASSERT_EQ(reopened.window(), old.window()) << "the server did not reuse the id; the test shows nothing";
    announce("_NET_CLIENT_LIST_STACKING", {elsewhere, reopened.window()});
    announce("_NET_ACTIVE_WINDOW", {reopened.window()});
    const RoutingView reopenedView{"reopened.pdf - 1/3", "MuPDF", "Real viewer"};
    EXPECT_TRUE(observer->waitUntil([&] { return routingView() == reopenedView; }, changeLimit)) << routingView();
    EXPECT_EQ(FindWindowA("MuPDF", nullptr), handle);
}

INSTANTIATE_TEST_SUITE_P(ClosedWindow, ReusedWindowIdTest, ::testing::Values(Place::InFront, Place::Behind),
                         [](const auto& info) { return info.param == Place::InFront ? "InFront" : "Behind"; });

}  // namespace
