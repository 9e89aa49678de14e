// The Wayland desktop against a real compositor (a headless sway): toplevels, the one in front,
// activation, keys as they reach a real client (our recording client), what is not delivered, no key
// held, and a compositor that goes away. Our own descriptions of the two protocols are what is spoken
// here, so every test also shows that they match the compositor's.

#include "platform/input/Keyboard.h"
#include "platform/wayland/WaylandDesktop.h"
#include "platform/window/Messages.h"
#include "tests/wayland/WaylandSession.h"

#include <algorithm>

namespace {

using namespace waylandtest;
using platform::ForeignWindows;
using platform::wayland::WaylandDesktop;
using Delivery = ForeignWindows::Delivery;

class WaylandDesktopTest : public WaylandSessionTest {
protected:
    std::unique_ptr<WaylandDesktop> openDesktop()
    {
        auto desktop = WaylandDesktop::open(nullptr);
        EXPECT_TRUE(desktop) << (desktop ? "" : desktop.error().message);
        return desktop ? std::move(*desktop) : nullptr;
    }

    // The window whose class is `appId`, once the compositor has told of it; null when it did not.
    HWND windowOf(WaylandDesktop& desktop, const std::string& appId)
    {
        HWND found = nullptr;
        const auto deadline = std::chrono::steady_clock::now() + appearLimit;
        while (!found && std::chrono::steady_clock::now() < deadline) {
            for (HWND window : desktop.topLevelWindows()) {
                std::string name;
                if (desktop.className(window, name) && name == appId)
                    found = window;
            }
            if (!found)
                desktop.poll(100ms);
        }
        return found;
    }

    // Brings the window to the front and waits until a key typed now reaches its client: a fresh
    // keyboard focus is announced to the client before any key.
    void bringToFront(WaylandDesktop& desktop, HWND window, const RecordingClient& client)
    {
        ASSERT_TRUE(desktop.activate(window));
        ASSERT_TRUE(desktop.waitUntilInFront(window, changeLimit));
        ASSERT_TRUE(client.waitFor("focus in"));
    }

    void press(WaylandDesktop& desktop, HWND window, const std::vector<std::pair<UINT, WPARAM>>& messages)
    {
        for (const auto& [message, key] : messages)
            EXPECT_EQ(desktop.post(window, message, key, 1), Delivery::Delivered) << message << " " << key;
    }
};

TEST_F(WaylandDesktopTest, ToplevelsAreWindowsWithAppIdAsClassTitleAndTheActivatedOneInFront)
{
    startCompositor();
    const RecordingClient first = showClient("org.orbidesk.First", "First window");
    const RecordingClient second = showClient("org.orbidesk.Second", "Second window — ü");
    auto desktop = openDesktop();
    ASSERT_TRUE(desktop);
    EXPECT_EQ(desktop->name(), "the Wayland compositor " + sway->socketName());

    const HWND firstWindow = windowOf(*desktop, "org.orbidesk.First");
    const HWND secondWindow = windowOf(*desktop, "org.orbidesk.Second");
    ASSERT_TRUE(firstWindow && secondWindow);
    EXPECT_TRUE(platform::isForeignHandle(firstWindow));
    std::string text;
    ASSERT_TRUE(desktop->title(secondWindow, text));
    EXPECT_EQ(text, "Second window — ü");
    // sway focuses the newest window; it is the one in front and listed first.
    EXPECT_EQ(desktop->foreground(), secondWindow);
    EXPECT_EQ(desktop->topLevelWindows().front(), secondWindow);

    const std::uint64_t roundTripsBefore = desktop->roundTrips();
    ASSERT_TRUE(desktop->activate(firstWindow));
    EXPECT_TRUE(desktop->waitUntilInFront(firstWindow, changeLimit));
    EXPECT_EQ(desktop->foreground(), firstWindow);
    std::string name;
    EXPECT_TRUE(desktop->className(firstWindow, name) && desktop->title(firstWindow, text));
    EXPECT_EQ(desktop->roundTrips(), roundTripsBefore) << "asking after windows waited for the compositor";
}

TEST_F(WaylandDesktopTest, AClosedToplevelIsForgottenAndItsHandleNeverComesBack)
{
    startCompositor();
    RecordingClient closing = showClient("org.orbidesk.Closing", "Closing");
    auto desktop = openDesktop();
    ASSERT_TRUE(desktop);
    const HWND window = windowOf(*desktop, "org.orbidesk.Closing");
    ASSERT_TRUE(window);

    closing.process->stop();
    const auto deadline = std::chrono::steady_clock::now() + changeLimit;
    while (desktop->isWindow(window) && std::chrono::steady_clock::now() < deadline)
        desktop->poll(100ms);
    std::string text;
    EXPECT_FALSE(desktop->isWindow(window));
    EXPECT_FALSE(desktop->title(window, text));
    EXPECT_FALSE(desktop->className(window, text));
    EXPECT_EQ(desktop->foreground(), nullptr);
    EXPECT_EQ(desktop->post(window, WM_KEYDOWN, VK_NEXT, 1), Delivery::WindowGone);
    EXPECT_FALSE(desktop->activate(window));

    // The same program shown again is a new window with a new handle.
    const RecordingClient again = showClient("org.orbidesk.Closing", "Closing");
    const HWND reopened = windowOf(*desktop, "org.orbidesk.Closing");
    EXPECT_TRUE(reopened);
    EXPECT_NE(reopened, window);
}

TEST_F(WaylandDesktopTest, KeysArriveAsTheKeysymsMeantOnAnyLayoutWithModifiersAroundThem)
{
    // The user types with a German layout: a keyboard that sent US key codes would type "y" for "z"
    // and no "+" or "=" where they are meant.
    startCompositor("input type:keyboard xkb_layout de");
    const RecordingClient client = showClient("org.orbidesk.Keys", "Keys");
    auto desktop = openDesktop();
    ASSERT_TRUE(desktop);
    const HWND window = windowOf(*desktop, "org.orbidesk.Keys");
    ASSERT_TRUE(window);
    bringToFront(*desktop, window, client);

    // A client logs the modifiers in effect for each key; a modifier's own key comes before the new
    // modifier state, so its release still shows it. The next case starting with none shows it went.
    struct Case {
        const char* what;
        std::vector<std::pair<UINT, WPARAM>> messages;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        {"letters and digits",
         {{WM_KEYDOWN, 'Z'}, {WM_KEYUP, 'Z'}, {WM_KEYDOWN, 'Y'}, {WM_KEYUP, 'Y'}, {WM_KEYDOWN, '7'}, {WM_KEYUP, '7'}},
         {"key z down mods=- held=1", "key z up mods=- held=0", "key y down mods=- held=1", "key y up mods=- held=0",
          "key 7 down mods=- held=1", "key 7 up mods=- held=0"}},
        {"page keys and arrows",
         {{WM_KEYDOWN, VK_NEXT}, {WM_KEYUP, VK_NEXT}, {WM_KEYDOWN, VK_LEFT}, {WM_KEYUP, VK_LEFT}},
         {"key Next down mods=- held=1", "key Next up mods=- held=0", "key Left down mods=- held=1",
          "key Left up mods=- held=0"}},
        {"plus and minus without Shift",
         {{WM_KEYDOWN, VK_OEM_PLUS}, {WM_KEYUP, VK_OEM_PLUS}, {WM_KEYDOWN, VK_OEM_MINUS}, {WM_KEYUP, VK_OEM_MINUS}},
         {"key plus down mods=- held=1", "key plus up mods=- held=0", "key minus down mods=- held=1",
          "key minus up mods=- held=0"}},
        {"Control around a key",
         {{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_OEM_PLUS}, {WM_KEYUP, VK_OEM_PLUS}, {WM_KEYUP, VK_CONTROL}},
         {"key Control_L down mods=- held=1", "key plus down mods=C held=2", "key plus up mods=C held=1",
          "key Control_L up mods=C held=0"}},
        {"Shift and Alt around a letter: its capital",
         {{WM_KEYDOWN, VK_SHIFT},
          {WM_KEYDOWN, VK_MENU},
          {WM_KEYDOWN, 'G'},
          {WM_KEYUP, 'G'},
          {WM_KEYUP, VK_MENU},
          {WM_KEYUP, VK_SHIFT}},
         {"key Shift_L down mods=- held=1", "key Alt_L down mods=S held=2", "key G down mods=SA held=3",
          "key G up mods=SA held=2", "key Alt_L up mods=SA held=1", "key Shift_L up mods=S held=0"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const std::size_t before = client.keys().size();
        press(*desktop, window, each.messages);
        desktop->releaseHeldKeys();
        ASSERT_TRUE(client.waitFor(each.keys.back()));
        std::vector<std::string> keys = client.keys();
        keys.erase(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(keys, each.keys);
    }
}

TEST_F(WaylandDesktopTest, NoKeyIsLeftHeldAndKeysForAWindowNotInFrontAreNotDelivered)
{
    startCompositor();
    // The user's own keyboard, there all along as in a session: the desktop's keyboard going at the end
    // must not leave the seat without one, or the clients lose the focus before the last release.
    const auto usersKeyboard = openDesktop();
    ASSERT_TRUE(usersKeyboard);
    const RecordingClient behind = showClient("org.orbidesk.Behind", "Behind");
    const RecordingClient front = showClient("org.orbidesk.Front", "Front");
    auto desktop = openDesktop();
    ASSERT_TRUE(desktop);
    const HWND behindWindow = windowOf(*desktop, "org.orbidesk.Behind");
    const HWND frontWindow = windowOf(*desktop, "org.orbidesk.Front");
    ASSERT_TRUE(behindWindow && frontWindow);
    bringToFront(*desktop, frontWindow, front);

    // Not in front, or meaning nothing to a Wayland program: nothing is typed anywhere.
    EXPECT_EQ(desktop->post(behindWindow, WM_KEYDOWN, VK_NEXT, 1), Delivery::NotDelivered);
    EXPECT_EQ(desktop->post(frontWindow, WM_COMMAND, 1, 1), Delivery::NotDelivered);
    EXPECT_EQ(desktop->post(frontWindow, WM_KEYDOWN, VK_LBUTTON, 1), Delivery::NotDelivered);

    // Key-downs only, modifiers among them, as a careless plug-in posts them; the end of the dispatch
    // releases what is held.
    press(*desktop, frontWindow, {{WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_DOWN}});
    desktop->releaseHeldKeys();
    ASSERT_TRUE(front.waitFor("key Shift_L up mods=S held=0"));
    // And at the end of the run: a modifier still down when the desktop goes is released, and both the
    // press and the release reach the client although the connection closes right after them.
    press(*desktop, frontWindow, {{WM_KEYDOWN, VK_MENU}});
    desktop.reset();
    ASSERT_TRUE(front.waitFor("key Alt_L up mods=A held=0"));

    const std::vector<std::string> keys = front.keys();
    EXPECT_EQ(keys.back(), "key Alt_L up mods=A held=0");
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(),
                            [](const std::string& key) { return key.find(" down ") != std::string::npos; }),
              std::count_if(keys.begin(), keys.end(),
                            [](const std::string& key) { return key.find(" up ") != std::string::npos; }));
    EXPECT_TRUE(behind.keys().empty());
    EXPECT_FALSE(contains(front.lines(), "key Next down mods=- held=1"));
}

TEST_F(WaylandDesktopTest, ACompositorThatGoesAwayEndsEveryCallAndIsToldOnce)
{
    startCompositor();
    const RecordingClient client = showClient("org.orbidesk.Gone", "Gone");
    auto desktop = openDesktop();
    ASSERT_TRUE(desktop);
    const HWND window = windowOf(*desktop, "org.orbidesk.Gone");
    ASSERT_TRUE(window);
    int told = 0;
    desktop->onGone([&told] { ++told; });

    sway->stop();
    const auto deadline = std::chrono::steady_clock::now() + changeLimit;
    while (!desktop->gone() && std::chrono::steady_clock::now() < deadline)
        desktop->poll(100ms);
    EXPECT_TRUE(desktop->gone());
    EXPECT_EQ(desktop->foreground(), nullptr);
    EXPECT_FALSE(desktop->isWindow(window));
    EXPECT_TRUE(desktop->topLevelWindows().empty());
    EXPECT_EQ(desktop->post(window, WM_KEYDOWN, VK_NEXT, 1), Delivery::WindowGone);
    desktop->poll();
    EXPECT_EQ(told, 1);
}

TEST_F(WaylandDesktopTest, NoCompositorIsAFailureWithItsCause)
{
    struct Case {
        const char* displayName;
        WaylandDesktop::Failure failure;
        std::string errorStart;
    };
    unsetenv("WAYLAND_DISPLAY");
    setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
    const std::vector<Case> cases = {
        {nullptr, WaylandDesktop::Failure::NoDisplay, "WAYLAND_DISPLAY is not set"},
        {"wayland-77", WaylandDesktop::Failure::Unreachable, "no Wayland compositor answers at wayland-77"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.errorStart);
        const auto desktop = WaylandDesktop::open(each.displayName);
        ASSERT_FALSE(desktop);
        EXPECT_EQ(desktop.error().kind, each.failure);
        EXPECT_TRUE(desktop.error().message.starts_with(each.errorStart)) << desktop.error().message;
    }
}

}  // namespace
