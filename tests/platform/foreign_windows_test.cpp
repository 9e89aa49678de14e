// The seam between the program's own windows and another desktop's: which calls reach the installed
// source, in what order searches see both kinds of windows, and when held keys are released. The
// source here is a small table of our own; the X server's side is tested under Xvfb in tests/x11.

#include "DesktopFixture.h"

#include "platform/input/Keyboard.h"
#include "platform/window/ForeignWindows.h"

#include <map>
#include <stdexcept>
#include <string>

namespace {

struct TableWindow {
    std::string title;
    std::string className;
};

// Each answer is looked up in the map, so a test changes the desktop by editing `windows` or
// `front` directly. A handle missing from the map is a window that is gone. The lookups with []
// come after the contains check, because [] would otherwise insert an empty window for an unknown
// handle.
class TableOfWindows : public platform::ForeignWindows {
public:
    std::string name() override { return "a table of windows"; }
    HWND foreground() override { return front; }
    bool isWindow(HWND window) override { return windows.contains(window); }
    bool title(HWND window, std::string& text) override
    {
        if (!windows.contains(window))
            return false;
        text = windows[window].title;
        return true;
    }
    bool className(HWND window, std::string& name) override
    {
        if (!windows.contains(window))
            return false;
        name = windows[window].className;
        return true;
    }
    std::vector<HWND> topLevelWindows() override
    {
        // Windows come in the map's key order. The search test relies on this: a search that
        // starts after the viewer must find the browser.
        std::vector<HWND> all;
        for (const auto& [window, unused] : windows)
            all.push_back(window);
        return all;
    }
    bool activate(HWND window) override
    {
        if (!windows.contains(window))
            return false;
        front = window;
        return true;
    }
    // Only key-down messages are accepted, and what is counted is posts, not distinct keys: the
    // same key posted twice counts as two. The three results let the tests tell a missing window
    // from a message that a live window does not get.
    Delivery post(HWND window, UINT message, WPARAM, LPARAM) override
    {
        if (!windows.contains(window))
            return Delivery::WindowGone;
        if (message != WM_KEYDOWN)
            return Delivery::NotDelivered;
        ++keysHeld;
        return Delivery::Delivered;
    }
    // Nothing changes `front` in the background, so the answer is known at once and the time limit
    // is not used.
    bool waitUntilInFront(HWND window, std::chrono::milliseconds) override { return front == window; }
    void releaseHeldKeys() override
    {
        // The calls are counted apart from the keys, so that a test can see a release that
        // happened too often, which a count of zero keys alone would hide.
        keysHeld = 0;
        ++releases;
    }

    std::map<HWND, TableWindow> windows;
    HWND front = nullptr;
    int keysHeld = 0;
    int releases = 0;
};

class ForeignWindowsTest : public DesktopTest {
protected:
    void SetUp() override
    {
        // The table is filled before it is installed, and the program starts out not in front, so
        // that questions about the foreground go to the table until a test says otherwise.
        DesktopTest::SetUp();
        source.windows[viewer] = {"pages.pdf - 1/5", "MuPDF"};
        source.windows[browser] = {"News - Chromium", "Chromium-browser"};
        platform::installForeignWindows(&source);
        platform::setProgramInFront(false);
    }
    void TearDown() override
    {
        // The platform holds a pointer to a member of this fixture, so it has to be cleared before
        // the fixture is destroyed. The in-front flag is kept outside the fixture too, and would
        // carry over into the next test.
        platform::installForeignWindows(nullptr);
        platform::setProgramInFront(false);
        DesktopTest::TearDown();
    }

    TableOfWindows source;
    const HWND viewer = platform::foreignHandle(0x00400007);
    // This is the highest id that foreignHandle accepts, so the tests using it also cover the end
    // of the range.
    const HWND browser = platform::foreignHandle(0x1FFFFFFF);
};

// Ids from 1 to 0x1FFFFFFF are valid. The cases take both ends, one value between them, and the
// two neighbours just outside, which must give a null handle.
TEST(ForeignHandleTest, ForeignHandlesHaveARangeOfTheirOwnThatSurvivesLParam)
{
    struct Case {
        std::uint32_t id;
        bool valid;
    };
    for (const Case c :
         {Case{1, true}, Case{0x00400007, true}, Case{0x1FFFFFFF, true}, Case{0, false}, Case{0x20000000, false}}) {
        const HWND handle = platform::foreignHandle(c.id);
        EXPECT_EQ(handle != nullptr, c.valid) << c.id;
        if (!handle)
            continue;
        EXPECT_TRUE(platform::isForeignHandle(handle));
        EXPECT_EQ(platform::foreignId(handle), c.id);
        // Through the driver's 32 bits, sign-extended or not, the handle comes back unchanged.
        const auto low = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(handle));
        // A positive value means bit 31 is clear, so widening it to a 64-bit LPARAM fills the
        // upper half with zeros. With that bit set, the upper half would come back as ones and the
        // handle would no longer match.
        EXPECT_GT(low, 0);
        EXPECT_EQ(reinterpret_cast<HWND>(static_cast<LPARAM>(low)), handle);
    }
    EXPECT_FALSE(platform::isForeignHandle(nullptr));
    EXPECT_FALSE(platform::isForeignHandle(reinterpret_cast<HWND>(std::uintptr_t{0x00010010})));
    // Zero is not a valid id, so it can stand for "not a foreign handle".
    EXPECT_EQ(platform::foreignId(reinterpret_cast<HWND>(std::uintptr_t{0x00010010})), 0u);
}

TEST_F(ForeignWindowsTest, TheDesktopIsNamedAfterTheInstalledSource)
{
    EXPECT_EQ(platform::desktopName(), "a table of windows");
    platform::installForeignWindows(nullptr);
    EXPECT_EQ(platform::desktopName(), "the stand-in desktop");
}

TEST_F(ForeignWindowsTest, TheProgramsOwnWindowsStayInProcessAndAreFoundFirst)
{
    const HWND dialog = topLevel("Orbidesk");
    EXPECT_FALSE(platform::isForeignHandle(dialog));
    EXPECT_EQ(FindWindowA(testClass, nullptr), dialog);
    EXPECT_EQ(FindWindowA("mupdf", nullptr), viewer) << "classes match regardless of case";
    EXPECT_EQ(FindWindowA(nullptr, "News - Chromium"), browser);
    // A search that starts after our last window goes on among the foreign ones, and ends after them.
    EXPECT_EQ(FindWindowExA(nullptr, dialog, nullptr, nullptr), source.topLevelWindows().front());
    EXPECT_EQ(FindWindowExA(nullptr, viewer, nullptr, nullptr), browser);
    EXPECT_EQ(FindWindowExA(nullptr, browser, nullptr, nullptr), nullptr);
    // Child searches find nothing in a foreign window, nor foreign windows below one of ours.
    EXPECT_EQ(FindWindowExA(viewer, nullptr, nullptr, nullptr), nullptr);
    // A top-level window of class MuPDF does exist in the table, so the null result comes from the
    // parent given, not from a class that is missing.
    EXPECT_EQ(FindWindowExA(dialog, nullptr, "MuPDF", nullptr), nullptr);
    EXPECT_EQ(GetWindow(viewer, GW_CHILD), nullptr);
    // The browser follows the viewer in the table, yet GetWindow does not step to it; only the
    // Find calls walk from one foreign window to the next.
    EXPECT_EQ(GetWindow(viewer, GW_HWNDNEXT), nullptr);
}

TEST_F(ForeignWindowsTest, TitlesAndClassesComeFromTheSourceCutAsTheCallsCut)
{
    char buffer[64];
    EXPECT_EQ(GetWindowTextA(viewer, buffer, sizeof buffer), 15);
    EXPECT_STREQ(buffer, "pages.pdf - 1/5");
    // The size includes the terminating zero: 6 bytes hold the five characters of "pages", and 7
    // bytes hold the six of "Chromi" below. The returned length leaves the zero out.
    EXPECT_EQ(GetWindowTextA(viewer, buffer, 6), 5);
    EXPECT_STREQ(buffer, "pages");
    EXPECT_EQ(GetWindowTextLengthA(viewer), 15);
    EXPECT_EQ(GetClassNameA(browser, buffer, 7), 6);
    EXPECT_STREQ(buffer, "Chromi");

    const HWND gone = platform::foreignHandle(0x123);
    EXPECT_FALSE(IsWindow(gone));
    // The buffer still holds "Chromi" at this point, so the empty string afterwards shows that a
    // failing call also writes to it.
    EXPECT_EQ(GetWindowTextA(gone, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetClassNameA(gone, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(ForeignWindowsTest, TheProgramIsInFrontOnlyWhileTheUserWorksInIt)
{
    const HWND dialog = topLevel("Orbidesk");
    ASSERT_TRUE(SetForegroundWindow(viewer));
    EXPECT_EQ(GetForegroundWindow(), viewer);
    // Only the flag changes here. The table's front is still the viewer, which is why clearing the
    // flag brings the viewer back without another activation.
    platform::setProgramInFront(true);
    EXPECT_EQ(GetForegroundWindow(), dialog);
    platform::setProgramInFront(false);
    EXPECT_EQ(GetForegroundWindow(), viewer);
    EXPECT_FALSE(SetForegroundWindow(platform::foreignHandle(0x123)));
    EXPECT_EQ(GetForegroundWindow(), viewer);

    // Without a source the flag means nothing: the stand-in desktop's front is the in-process one.
    platform::installForeignWindows(nullptr);
    EXPECT_EQ(GetForegroundWindow(), dialog);
    EXPECT_FALSE(IsWindow(viewer));
}

TEST_F(ForeignWindowsTest, TheWindowShowingThePageIsPassedOverForTheOneInFrontBefore)
{
    const HWND page = platform::foreignHandle(0x00500001);
    source.windows[page] = {"Orbidesk front end - Chromium", "Chromium-browser"};
    platform::passOverForeignWindowsTitled("Orbidesk front end");
    struct Step {
        const char* what;
        HWND front;
        HWND seen;
    };
    // The steps build on each other, since the answer for the page depends on which window was
    // seen in front before it. They cannot be reordered or run singly.
    const Step steps[] = {
        {"the page first: nothing was in front before it", page, nullptr},
        {"the viewer", viewer, viewer},
        {"the page: the viewer still counts", page, viewer},
        {"a moment with nothing in front forgets nothing", nullptr, nullptr},
        {"the page again", page, viewer},
        {"another window", browser, browser},
        {"the page: now that one counts", page, browser},
    };
    for (const Step& step : steps) {
        // The field is set directly, so the platform gets no notice and learns of the change only
        // when GetForegroundWindow asks. A front that is not queried is never remembered.
        source.front = step.front;
        EXPECT_EQ(GetForegroundWindow(), step.seen) << step.what;
    }
    // The window that counted goes away: it is never named again, even when its handle comes back.
    source.windows.erase(browser);
    // The page is still in front from the last step. With the browser gone the answer is null; the
    // viewer, which counted earlier, is not brought back.
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    source.windows[browser] = {"Later - Chromium", "Chromium-browser"};
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    // Without a marker, the page's window is in front like any other.
    platform::passOverForeignWindowsTitled("");
    EXPECT_EQ(GetForegroundWindow(), page);
}

TEST_F(ForeignWindowsTest, PostsSayWhetherTheyWereDelivered)
{
    EXPECT_TRUE(PostMessageA(viewer, WM_KEYDOWN, VK_NEXT, 1));
    // The viewer exists but the table takes only key-downs, so this fails as NotDelivered, while
    // the unknown handle below fails as WindowGone. PostMessageA returns FALSE for both.
    EXPECT_FALSE(PostMessageA(viewer, WM_COMMAND, 1, 0)) << "not delivered";
    EXPECT_FALSE(PostMessageA(platform::foreignHandle(0x123), WM_KEYDOWN, VK_NEXT, 1)) << "no such window";
    // Nothing of it reaches our own queue.
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(ForeignWindowsTest, HeldKeysAreReleasedWhenTheOutermostDispatchEndsHoweverItEnds)
{
    Recorder recorder;
    // Starting at -1 keeps a handler that never ran apart from a nested dispatch that released the
    // key, which would leave 0.
    int heldInsideNested = -1;
    recorder.react = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            PostMessageA(viewer, WM_KEYDOWN, VK_SHIFT, 1);
            // A dispatch inside a dispatch (a modal loop) releases nothing of the outer one's keys.
            const MSG nested{window, WM_USER + 1, 0, 0, 0, {}};
            DispatchMessageA(&nested);
            heldInsideNested = source.keysHeld;
            return 0;
        }
        if (message == WM_USER + 2)
            throw std::runtime_error("the handler failed");
        // An empty result leaves the message to the default handling; the nested WM_USER + 1 ends
        // up here.
        return std::nullopt;
    };
    const HWND own = topLevel("own", &recorder);
    const MSG outer{own, WM_USER, 0, 0, 0, {}};
    DispatchMessageA(&outer);
    EXPECT_EQ(heldInsideNested, 1);
    EXPECT_EQ(source.keysHeld, 0);
    // Two dispatches ran but one release was made, so the nested one did not call the source at
    // all.
    EXPECT_EQ(source.releases, 1);

    // The key is down before the dispatch that throws. The handler never returns, so the count can
    // only reach zero if the release also happens while the exception passes through.
    PostMessageA(viewer, WM_KEYDOWN, VK_CONTROL, 1);
    const MSG failing{own, WM_USER + 2, 0, 0, 0, {}};
    EXPECT_THROW(DispatchMessageA(&failing), std::runtime_error);
    EXPECT_EQ(source.keysHeld, 0);
}

}  // namespace
