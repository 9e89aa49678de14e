#include "handlers/navigator/CNavigatorApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppRegistry.h"
#include "desktop/Trace.h"
#include "desktop/apps/navigator/NavigatorStandIn.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

namespace {

using Lines = std::vector<std::string>;

// The order follows the handler's function list, because these values are used both as assignment
// indexes and as subscripts into its functions.
enum Function : unsigned { noAction, browse, moveUpDown, moveLeftRight, history };

// Beginnings of the expected trace lines, naming the target by class and title; the view has an
// empty title.
const std::string view = "post navigator Afx:400000:3028 \"\"";
const std::string frame = "post navigator Netscape4Frame \"News - Netscape\"";

class NavigatorHandlerTest : public testing::Test {
protected:
    ~NavigatorHandlerTest() override
    {
        // The browser's windows have to go while the desktop they live on is still there, so this
        // comes before the reset and is not left to the member's own destructor.
        browser.reset();
        platform::resetDesktop();
    }

    void startBrowser(const std::string& variant = "")
    {
        // The new browser is built before the old one is destroyed, so both exist for a moment. A
        // test has to match the new main window before moving, as the handler still has the old
        // handle.
        browser = std::make_unique<desktop::NavigatorStandIn>(variant, trace);
    }

    // Puts the function on axis X, firing from 0 on every call.
    void assignEveryCall(unsigned function)
    {
        navigator.assignAxisByIndex(0, function, nullptr);
        AppFunction* assigned = navigator.getFunction(function);
        assigned->threshold = 0;
        // A counter of 1 lets the very next event act, and a reload of 1 keeps it so for the
        // events after it.
        assigned->rate.setCurrent(1);
        assigned->rate.setReload(1);
    }

    Lines moveX(int value)
    {
        const std::size_t mark = trace.lines().size();
        navigator.processMotion(value, 0, 0, 0, 0, 0);
        // The handler posts its messages and returns, so the queue is emptied before the trace is
        // read.
        platform::pumpMessages();
        return trace.linesSince(mark);
    }

    // The handler is constructed with the registry and the browser with the trace, so each must be
    // declared after what it uses.
    AppRegistry registry;
    CNavigatorApp navigator{registry};
    desktop::Trace trace;
    std::unique_ptr<desktop::NavigatorStandIn> browser;
};

TEST_F(NavigatorHandlerTest, ConstructionFillsAndRegistersTheHandler)
{
    EXPECT_STREQ(navigator.getName(), "Netscape Navigator");
    ASSERT_EQ(registry.handlerCount(), 1u);
    EXPECT_EQ(registry.getHandler(0), &navigator);

    const char* names[] = {"No Action", "Browse", "Move Up/Down ", "Move Left/Right", "History Back/Forward"};
    ASSERT_EQ(navigator.functionCount(), 5u);
    for (unsigned i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        const AppFunction& function = navigator.functions[i];
        EXPECT_STREQ(function.name, names[i]);
        EXPECT_EQ(function.pluginHandler, nullptr);
        // The empty entry has no handler to call and no threshold; the other four share a
        // threshold of 50 and start with a full counter of 4.
        if (i == noAction) {
            EXPECT_EQ(function.handler, nullptr);
            EXPECT_EQ(function.threshold, 0u);
            EXPECT_EQ(function.rate.reload, 1u);
        } else {
            EXPECT_NE(function.handler, nullptr);
            EXPECT_EQ(function.threshold, 50u);
            EXPECT_EQ(function.rate.current, 4u);
            EXPECT_EQ(function.rate.reload, 4u);
        }
    }
}

TEST_F(NavigatorHandlerTest, MatchTakesAnyWindowWithNetscapeInItsTitle)
{
    struct Case {
        std::string className;
        std::string title;
        bool matches;
    };
    const Case cases[] = {
        {"Netscape4Frame", "News - Netscape", true},
        {"Notepad", "Notes about Netscape", true},
        {"Netscape4Frame", "news - netscape", false},
        {"Netscape4Frame", "", false},
    };
    // Keeps the earlier windows open during the loop, so a recorded handle stays valid while later
    // titles are rejected.
    std::vector<std::unique_ptr<desktop::StandInApp>> windows;
    HWND lastMatched = nullptr;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        windows.push_back(std::make_unique<desktop::StandInApp>(
            "window", desktop::WindowTreeLayout{test.className, test.title, {}}, trace));
        const HWND window = windows.back()->mainWindow();
        EXPECT_EQ(navigator.match(window), test.matches);
        if (test.matches)
            lastMatched = window;
        // A rejected window must not replace or clear the recorded one: after the two failures it
        // is still the second window.
        EXPECT_EQ(navigator.getRecordedWindow(), lastMatched);
    }
    EXPECT_FALSE(navigator.match(nullptr));
    EXPECT_EQ(navigator.getRecordedWindow(), lastMatched);
}

TEST_F(NavigatorHandlerTest, FunctionsPostKeysToTheViewAndHistoryToTheMainWindow)
{
    struct Case {
        unsigned function;
        int value;
        Lines expected;
    };
    // In lParam the low word is a repeat count of 1, the next byte the scan code, and bit 24 marks
    // an extended key. The key-up sets bits 30 and 31 as well, turning 0x01490001 into 0xC1490001.
    // Positive values page up but move the cursor down or left; 0 takes the same branch as a
    // negative value.
    const Case cases[] = {
        {browse,
         80,
         {view + " WM_KEYDOWN wParam=33 lParam=0x01490001", view + " WM_KEYUP wParam=33 lParam=0xC1490001"}},
        {browse,
         -80,
         {view + " WM_KEYDOWN wParam=34 lParam=0x01510001", view + " WM_KEYUP wParam=34 lParam=0xC1510001"}},
        {browse, 0, {view + " WM_KEYDOWN wParam=34 lParam=0x01510001", view + " WM_KEYUP wParam=34 lParam=0xC1510001"}},
        {moveUpDown,
         80,
         {view + " WM_KEYDOWN wParam=40 lParam=0x01500001", view + " WM_KEYUP wParam=40 lParam=0xC1500001"}},
        {moveUpDown,
         -80,
         {view + " WM_KEYDOWN wParam=38 lParam=0x01480001", view + " WM_KEYUP wParam=38 lParam=0xC1480001"}},
        {moveLeftRight,
         80,
         {view + " WM_KEYDOWN wParam=37 lParam=0x014B0001", view + " WM_KEYUP wParam=37 lParam=0xC14B0001"}},
        {moveLeftRight,
         -80,
         {view + " WM_KEYDOWN wParam=39 lParam=0x014D0001", view + " WM_KEYUP wParam=39 lParam=0xC14D0001"}},
        {history, 80, {frame + " WM_COMMAND wParam=32781 lParam=0x00000000"}},
        {history, -80, {frame + " WM_COMMAND wParam=32780 lParam=0x00000000"}},
        {history, 0, {frame + " WM_COMMAND wParam=32780 lParam=0x00000000"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.function) + " with " + std::to_string(test.value));
        startBrowser();
        ASSERT_TRUE(navigator.match(browser->mainWindow()));
        assignEveryCall(test.function);
        EXPECT_EQ(moveX(test.value), test.expected);
    }
}

TEST_F(NavigatorHandlerTest, TheBrowserReactsToWhatItReceives)
{
    startBrowser();
    ASSERT_TRUE(navigator.match(browser->mainWindow()));
    assignEveryCall(moveUpDown);
    moveX(80);
    moveX(80);
    // Each positive event moves down by one line, so the line count also shows that both key
    // messages arrived at the view.
    EXPECT_EQ(browser->position().line, 2);

    assignEveryCall(history);
    moveX(-80);
    EXPECT_EQ(browser->history().currentPage(), "Home");
    char title[64] = {};
    GetWindowTextA(browser->mainWindow(), title, sizeof title);
    EXPECT_STREQ(title, "Home - Netscape");
}

TEST_F(NavigatorHandlerTest, WithItsDefaultRateAFunctionActsOnEveryFourthEvent)
{
    startBrowser();
    ASSERT_TRUE(navigator.match(browser->mainWindow()));
    // Index 1 is the second axis, which is why the distances below are the second argument. The
    // default rate is kept here, unlike in the tests that use assignEveryCall.
    navigator.assignAxisByIndex(1, browse, nullptr);
    std::vector<int> actingEvents;
    for (int event = 1; event <= 8; ++event) {
        const std::size_t mark = trace.lines().size();
        navigator.processMotion(0, 60, 0, 0, 0, 0);
        platform::pumpMessages();
        if (trace.lines().size() != mark)
            actingEvents.push_back(event);
    }
    EXPECT_EQ(actingEvents, (std::vector<int>{4, 8}));
    // Below the threshold of 50 nothing reaches the function.
    for (int event = 0; event < 8; ++event)
        navigator.processMotion(0, 49, 0, 0, 0, 0);
    platform::pumpMessages();
    // The two acting events each paged up once. Had the eight weaker events counted, two more
    // would have acted and the page would be -4.
    EXPECT_EQ(browser->position().page, -2);
}

TEST_F(NavigatorHandlerTest, WithoutAViewOnlyTheHistoryCommandIsPosted)
{
    startBrowser("no-view");
    ASSERT_TRUE(navigator.match(browser->mainWindow()));
    for (unsigned function : {browse, moveUpDown, moveLeftRight}) {
        assignEveryCall(function);
        // The key functions have no view to post to and drop the event; they do not fall back to
        // the main window.
        EXPECT_EQ(moveX(80), Lines{});
    }
    assignEveryCall(history);
    EXPECT_EQ(moveX(80), Lines{frame + " WM_COMMAND wParam=32781 lParam=0x00000000"});
}

TEST_F(NavigatorHandlerTest, NothingIsPostedWithoutALiveRecordedWindowYetTheRateReloads)
{
    assignEveryCall(browse);
    AppFunction& browseFunction = navigator.functions[browse];
    browseFunction.rate.setReload(2);
    // The next event is due to act and finds no recorded window. The counter must still go from 1
    // to the reload value of 2.
    browseFunction.rate.setCurrent(1);
    EXPECT_EQ(moveX(80), Lines{});
    EXPECT_EQ(browseFunction.rate.current, 2u);

    startBrowser();
    ASSERT_TRUE(navigator.match(browser->mainWindow()));
    // Leaves the handler with a recorded handle whose window no longer exists, so a null check
    // alone would not be enough to stop the posts.
    browser.reset();
    assignEveryCall(browse);
    EXPECT_EQ(moveX(80), Lines{});
    assignEveryCall(history);
    EXPECT_EQ(moveX(80), Lines{});

    // Another Navigator window that matches is served again.
    startBrowser();
    ASSERT_TRUE(navigator.match(browser->mainWindow()));
    // The history assignment has outlived the closed browser; matching the new window is all that
    // was needed.
    EXPECT_EQ(moveX(80), Lines{frame + " WM_COMMAND wParam=32781 lParam=0x00000000"});
}

TEST_F(NavigatorHandlerTest, EachNavigatorHandlerActsOnTheWindowItMatched)
{
    AppRegistry otherRegistry;
    CNavigatorApp other(otherRegistry);
    startBrowser();
    ASSERT_TRUE(navigator.match(browser->mainWindow()));
    assignEveryCall(history);
    other.assignAxisByIndex(0, history, nullptr);

    const std::size_t mark = trace.lines().size();
    // Four events are needed because this handler keeps the default rate of 4: the last one acts,
    // and only then does the missing window matter.
    other.processMotion(800, 0, 0, 0, 0, 0);
    other.processMotion(800, 0, 0, 0, 0, 0);
    other.processMotion(800, 0, 0, 0, 0, 0);
    other.processMotion(800, 0, 0, 0, 0, 0);
    platform::pumpMessages();
    EXPECT_EQ(trace.linesSince(mark), Lines{});
    // The recorded window belongs to each handler, so the other handler's match must not give this
    // one a target.
    EXPECT_EQ(other.getRecordedWindow(), nullptr);
    EXPECT_EQ(moveX(80), Lines{frame + " WM_COMMAND wParam=32781 lParam=0x00000000"});
}

}
