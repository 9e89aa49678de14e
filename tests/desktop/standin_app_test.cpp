/*
 * Builds small window trees with StandInApp and checks what the application records about the
 * messages its windows get. A layout gives each window a class, a title and its children, and the
 * tests find windows again by class path or by walking the tree. Posted messages wait in a queue,
 * so platform::pumpMessages has to run before the records are read. There are two records: the
 * shared trace with one line of text per traced message, and the application's own log, which is
 * asked by window and message and also holds what the trace leaves out. The last test covers the
 * message names used in trace lines.
 */
#include "desktop/apps/StandInApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/MessageNames.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

namespace {

using desktop::StandInApp;
using desktop::WindowTreeLayout;
using Lines = std::vector<std::string>;

class StandInAppTest : public testing::Test {
protected:
    ~StandInAppTest() override { platform::resetDesktop(); }

    std::string className(HWND window) const
    {
        // The zeroed buffer makes a failed call come back as an empty string.
        char buffer[256] = {};
        GetClassNameA(window, buffer, sizeof buffer);
        return buffer;
    }

    std::string title(HWND window) const
    {
        char buffer[256] = {};
        GetWindowTextA(window, buffer, sizeof buffer);
        return buffer;
    }

    // Lives in the fixture and so outlasts the applications, which are locals of the tests. It can
    // still be read after an application is gone.
    desktop::Trace trace;
};

TEST_F(StandInAppTest, BuildsItsWindowTreeWithChildrenInTheGivenOrder)
{
    const StandInApp app(
        "test", {"MainClass", "Main title", {{"First", "one", {{"Inner", "deep", {}}}}, {"Second", "two", {}}}}, trace);
    const HWND main = app.mainWindow();
    ASSERT_TRUE(IsWindow(main));
    EXPECT_EQ(GetParent(main), nullptr);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_EQ(className(main), "MainClass");
    EXPECT_EQ(title(main), "Main title");

    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the order of the
    // layout has to be the order from top to bottom.
    const HWND first = GetWindow(main, GW_CHILD);
    const HWND second = GetWindow(first, GW_HWNDNEXT);
    EXPECT_EQ(className(first), "First");
    EXPECT_EQ(title(second), "two");
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(title(GetWindow(first, GW_CHILD)), "deep");
    EXPECT_EQ(app.findWindow({"First", "Inner"}), GetWindow(first, GW_CHILD));
    EXPECT_EQ(app.findWindow({"Second"}), second);
    // Each class in the path is looked up one level further down. "Inner" exists, but under
    // "First", so this path finds nothing. An empty path takes no step and stays at the main
    // window.
    EXPECT_EQ(app.findWindow({"Second", "Inner"}), nullptr);
    EXPECT_EQ(app.findWindow({}), main);
}

TEST_F(StandInAppTest, TracesWhatItsWindowsReceiveInTheFixedForm)
{
    const StandInApp app("test", {"MainClass", "Main title", {{"Afx:400000:3028", "", {}}}}, trace);
    const HWND view = app.findWindow({"Afx:400000:3028"});
    // The system hands out this number at run time, so the expected line is put together from the
    // value and not written out.
    const UINT registered = RegisterWindowMessageA("StandInAppTestMessage");

    PostMessageA(view, WM_KEYDOWN, 40, 0x01500001);
    PostMessageA(view, WM_KEYUP, 40, static_cast<LPARAM>(0xC1500001u));
    PostMessageA(app.mainWindow(), WM_COMMAND, 67242, 0);
    PostMessageA(app.mainWindow(), WM_VSCROLL, 1, 0);
    PostMessageA(app.mainWindow(), registered, 7, -1);
    PostMessageA(app.mainWindow(), WM_USER + 5, 0, 0x1234);
    platform::pumpMessages();

    // Lines appear in the order of posting, across both windows. wParam is printed in decimal and
    // lParam as eight hex digits, which turns -1 into 0xFFFFFFFF. A message without a known name
    // shows its number: WM_USER is 1024, so WM_USER + 5 gives 1029.
    EXPECT_EQ(trace.lines(),
              (Lines{
                  "post test Afx:400000:3028 \"\" WM_KEYDOWN wParam=40 lParam=0x01500001",
                  "post test Afx:400000:3028 \"\" WM_KEYUP wParam=40 lParam=0xC1500001",
                  "post test MainClass \"Main title\" WM_COMMAND wParam=67242 lParam=0x00000000",
                  "post test MainClass \"Main title\" WM_VSCROLL wParam=1 lParam=0x00000000",
                  "post test MainClass \"Main title\" " + std::to_string(registered) + " wParam=7 lParam=0xFFFFFFFF",
                  "post test MainClass \"Main title\" 1029 wParam=0 lParam=0x00001234",
              }));
}

TEST_F(StandInAppTest, LogsHousekeepingMessagesWithoutTracingThem)
{
    const StandInApp app("test", {"MainClass", "Main title", {}}, trace);
    // Causes a WM_SETTEXT, which has to reach the log but not the trace. The trace line further
    // down carries the new title, so the title is read when the message arrives and not when the
    // window is made.
    SetWindowTextA(app.mainWindow(), "Renamed");
    PostMessageA(app.mainWindow(), WM_KEYDOWN, 33, 0);
    platform::pumpMessages();

    EXPECT_EQ(trace.lines(), Lines{"post test MainClass \"Renamed\" WM_KEYDOWN wParam=33 lParam=0x00000000"});
    EXPECT_EQ(app.received(app.mainWindow(), WM_SETTEXT).size(), 1u);
    // Fatal, because the next line indexes the first entry.
    ASSERT_EQ(app.received(app.mainWindow(), WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(app.received(app.mainWindow(), WM_KEYDOWN)[0].wParam, 33u);
    // Another application's title is read from its caption (the trace line read it too): nothing is sent.
    char title[16];
    EXPECT_EQ(GetWindowTextA(app.mainWindow(), title, sizeof title), 7);
    EXPECT_EQ(GetWindowTextLengthA(app.mainWindow()), 7);
    EXPECT_TRUE(app.received(app.mainWindow(), WM_GETTEXT).empty());
    EXPECT_TRUE(app.received(app.mainWindow(), WM_GETTEXTLENGTH).empty());
}

TEST_F(StandInAppTest, KeepsTheMostRecentMessagesAndCountsThemAll)
{
    const StandInApp app("test", {"MainClass", "Main title", {}}, trace);
    const std::uint64_t before = app.receivedCount();
    // 250 more than the log can hold, so the oldest entries have to make room.
    const int posted = static_cast<int>(StandInApp::messagesKept) + 250;
    // A message of its own that nothing translates into others.
    const UINT message = WM_USER + 1;
    // wParam carries the running number, which lets each kept entry tell its place in the
    // sequence.
    for (int index = 0; index < posted; ++index)
        PostMessageA(app.mainWindow(), message, static_cast<WPARAM>(index), 0);
    platform::pumpMessages();

    // At least, not exactly: the window may get other messages during the pump, and these count
    // too. For the same reason the kept ones may be fewer than the limit.
    EXPECT_GE(app.receivedCount() - before, static_cast<std::uint64_t>(posted));
    const auto kept = app.received(app.mainWindow(), message);
    ASSERT_FALSE(kept.empty());
    EXPECT_LE(kept.size(), StandInApp::messagesKept);
    EXPECT_EQ(kept.back().wParam, static_cast<WPARAM>(posted - 1)) << "the newest is kept";
    // Together with the newest being posted - 1, this proves an unbroken run. If the log held
    // nothing else, the first kept number would be 250.
    EXPECT_EQ(kept.front().wParam, static_cast<WPARAM>(posted) - kept.size()) << "the oldest went first";
    EXPECT_EQ(trace.written(), static_cast<std::uint64_t>(posted)) << "the trace still saw every one";
}

TEST_F(StandInAppTest, StoppingTheApplicationDestroysItsWindows)
{
    // Declared outside the block so that the handles can still be tested once the application has
    // been destroyed at its end.
    HWND main = nullptr;
    HWND child = nullptr;
    {
        const StandInApp app("test", {"MainClass", "Main title", {{"Child", "", {}}}}, trace);
        main = app.mainWindow();
        child = app.findWindow({"Child"});
    }
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(child));
    // What is posted to a window that is gone is dropped.
    EXPECT_FALSE(PostMessageA(child, WM_KEYDOWN, 40, 0));
    platform::pumpMessages();
    // Tearing the windows down must not have left a line in the trace either.
    EXPECT_TRUE(trace.lines().empty());
}

TEST(MessageNames, KnownMessagesByNameOthersAsDecimal)
{
    EXPECT_EQ(desktop::messageName(WM_KEYDOWN), "WM_KEYDOWN");
    EXPECT_EQ(desktop::messageName(WM_KEYUP), "WM_KEYUP");
    EXPECT_EQ(desktop::messageName(WM_COMMAND), "WM_COMMAND");
    EXPECT_EQ(desktop::messageName(WM_CHAR), "WM_CHAR");
    EXPECT_EQ(desktop::messageName(WM_VSCROLL), "WM_VSCROLL");
    // 0xC012 is 49170 in decimal.
    EXPECT_EQ(desktop::messageName(0xC012), "49170");
    EXPECT_EQ(desktop::messageName(WM_USER), "1024");
}

}
