/*
 * Checks how posted, sent and synthesized messages travel through the desktop layer's message
 * queue, with two hidden windows as targets. Tests post numbered messages and then either drain
 * the queue without dispatching, to look at order and filtering, or pump it, to see what reaches
 * the window procedure through a recorder. Further tests cover the ranking of paint, timer and
 * quit against posted messages, and the messages that have to be refused. The queue and the
 * virtual clock are shared by the whole test, so a test that reuses the queue has to empty it
 * first.
 */
#include "DesktopFixture.h"

#include "platform/controls/Controls.h"
#include "platform/input/Keyboard.h"
#include "platform/time/Clock.h"
#include "platform/time/DesktopClock.h"
#include "platform/time/Timer.h"
#include "platform/window/Invalidation.h"

#include <atomic>
#include <thread>

namespace {

class MessageQueue : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // Hidden, so that painting stays out of the way of what these tests look at.
        first = topLevel("first", &firstRecorder, testClass, WS_OVERLAPPEDWINDOW);
        second = topLevel("second", &secondRecorder, testClass, WS_OVERLAPPEDWINDOW);
        // Creating a window already sends it messages, so the recorders are emptied here to let a
        // test count from zero.
        firstRecorder.received.clear();
        secondRecorder.received.clear();
    }

    // Takes every waiting message without dispatching it.
    static std::vector<MSG> drain(HWND window = nullptr, UINT minId = 0, UINT maxId = 0)
    {
        std::vector<MSG> taken;
        MSG msg;
        // The default arguments match every message of the thread. PM_REMOVE does not take a
        // pending WM_PAINT away, so an unfiltered drain comes to an end only while no window needs
        // painting; the hidden windows of the fixture see to that.
        while (PeekMessageA(&msg, window, minId, maxId, PM_REMOVE))
            taken.push_back(msg);
        return taken;
    }

    // Tests number their posts through wParam, which lets one list comparison check both which
    // messages came out and in what order.
    static std::vector<WPARAM> wParams(const std::vector<MSG>& messages)
    {
        std::vector<WPARAM> values;
        for (const MSG& msg : messages)
            values.push_back(msg.wParam);
        return values;
    }

    Recorder firstRecorder;
    Recorder secondRecorder;
    HWND first = nullptr;
    HWND second = nullptr;
};

TEST_F(MessageQueue, PostedMessagesComeOutInTheOrderTheyWerePosted)
{
    // Odd numbers go to the first window and even ones to the second, so the expected 1 to 5 shows
    // one order across both windows rather than one per window.
    for (WPARAM i = 1; i <= 5; ++i)
        ASSERT_TRUE(PostMessageA(i % 2 ? first : second, WM_USER + 1, i, 0));
    const auto taken = drain();
    EXPECT_EQ(wParams(taken), (std::vector<WPARAM>{1, 2, 3, 4, 5}));
    EXPECT_EQ(taken[0].hwnd, first);
    EXPECT_EQ(taken[1].hwnd, second);
}

TEST_F(MessageQueue, FiltersSelectByWindowAndIdRange)
{
    // Each wParam equals the offset of its message id from WM_USER. Number 5 is posted without a
    // window and therefore belongs to the thread alone.
    auto postAll = [this] {
        PostMessageA(first, WM_USER + 1, 1, 0);
        PostMessageA(second, WM_USER + 2, 2, 0);
        PostMessageA(first, WM_USER + 3, 3, 0);
        PostMessageA(second, WM_USER + 4, 4, 0);
        PostMessageA(nullptr, WM_USER + 5, 5, 0);
    };
    struct Case {
        const char* what;
        HWND window;
        UINT minId, maxId;
        std::vector<WPARAM> taken;
        std::vector<WPARAM> left;
    };
    // A window filter of -1 selects messages whose window is null, whereas a null filter selects
    // those of all windows and of the thread.
    const HWND threadOnly = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));
    // For "window and range", the first window holds 1 and 3; the ids WM_USER + 2 to WM_USER + 4
    // exclude 1, so 3 is taken and 1, 2, 4, 5 stay. Both ends of a range are inclusive, as "range"
    // shows by taking 2 and 4.
    const Case cases[] = {
        {"window", second, 0, 0, {2, 4}, {1, 3, 5}},
        {"single id", nullptr, WM_USER + 3, WM_USER + 3, {3}, {1, 2, 4, 5}},
        {"range", nullptr, WM_USER + 2, WM_USER + 4, {2, 3, 4}, {1, 5}},
        {"window and range", first, WM_USER + 2, WM_USER + 4, {3}, {1, 2, 4, 5}},
        {"thread messages", threadOnly, 0, 0, {5}, {1, 2, 3, 4}},
        {"nothing in range", nullptr, WM_APP, WM_APP + 10, {}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        postAll();
        EXPECT_EQ(wParams(drain(c.window, c.minId, c.maxId)), c.taken) << c.what;
        // The second, unfiltered drain checks that the filtered one disturbed nothing else, and it
        // also empties the queue so that the next case starts with just its own five messages.
        EXPECT_EQ(wParams(drain()), c.left) << c.what;
    }
}

TEST_F(MessageQueue, NoRemoveLooksWithoutTaking)
{
    PostMessageA(first, WM_USER, 1, 0);
    PostMessageA(first, WM_USER, 2, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 1u) << "still first";
    EXPECT_EQ(wParams(drain()), (std::vector<WPARAM>{1, 2}));
}

TEST_F(MessageQueue, RemovingAMatchLeavesTheOthersInOrder)
{
    // Numbers 1 and 3 become WM_USER, 2 and 4 become WM_APP. Taking the WM_APP ones therefore
    // removes from the middle and from the end of the queue.
    for (WPARAM i = 1; i <= 4; ++i)
        PostMessageA(first, i % 2 ? WM_USER : WM_APP, i, 0);
    EXPECT_EQ(wParams(drain(first, WM_APP, WM_APP)), (std::vector<WPARAM>{2, 4}));
    EXPECT_EQ(wParams(drain()), (std::vector<WPARAM>{1, 3}));
    MSG msg{};
    // The marker value would be lost if a peek that finds nothing still wrote to the caller's
    // structure.
    msg.wParam = 77;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 77u) << "untouched when nothing matches";
    EXPECT_FALSE(PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, PostsFromOtherThreadsAllArriveInEachThreadsOrder)
{
    constexpr int perThread = 200;
    // The tag in wParam tells the threads apart and lParam counts up within one thread, which is
    // what the check below needs to rebuild each thread's own order.
    auto poster = [this](WPARAM tag) {
        for (int i = 0; i < perThread; ++i)
            PostMessageA(first, WM_USER, tag, i);
    };
    std::thread a(poster, 1);
    std::thread b(poster, 2);
    // Both threads must have finished before the drain, or messages posted later would be missing
    // from the count of 400.
    a.join();
    b.join();
    const auto taken = drain();
    ASSERT_EQ(taken.size(), 2u * perThread);
    // Indexed by tag, so slot 0 stays unused. The two streams may interleave in any way; for the
    // tags 1, 2, 1 the expected lParams are 0, 0, 1.
    LPARAM next[3] = {0, 0, 0};
    for (const MSG& msg : taken) {
        ASSERT_TRUE(msg.wParam == 1 || msg.wParam == 2);
        EXPECT_EQ(msg.lParam, next[msg.wParam]++);
    }
}

// A driver posts from its reader thread while the user-interface thread moves the clock: each message
// carries a time the clock really showed, so the times never go back and never pass the clock.
TEST_F(MessageQueue, PostsFromAnotherThreadWhileTheClockMovesCarryItsTime)
{
    constexpr int posts = 500;
    // Atomic because the poster clears it while this thread reads it in the loop that moves the
    // clock.
    std::atomic<bool> posting = true;
    std::thread poster([&] {
        for (int i = 0; i < posts; ++i)
            PostMessageA(first, WM_USER, 0, i);
        posting = false;
    });
    auto& clock = platform::detail::DesktopClock::instance();
    // The clock advances one step per turn for as long as posts are being made. Nothing is taken
    // from the queue meanwhile, so all 500 messages are there to be compared afterwards.
    for (std::uint64_t moment = 1; posting; ++moment)
        clock.moveTo(moment);
    poster.join();

    const auto taken = drain();
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(posts));
    DWORD latest = 0;
    for (const MSG& msg : taken) {
        // Equal times are fine, since several posts can fall within one step of the clock; a
        // smaller time than the one before is not.
        EXPECT_GE(msg.time, latest);
        latest = msg.time;
    }
    EXPECT_LE(latest, clock.now());
}

TEST_F(MessageQueue, PostingToAWindowThatIsGoneFailsAndWaitingMessagesAreDropped)
{
    EXPECT_FALSE(PostMessageA(reinterpret_cast<HWND>(0x7777777), WM_USER, 0, 0));
    PostMessageA(first, WM_USER, 1, 0);
    PostMessageA(second, WM_USER, 2, 0);
    PostMessageA(first, WM_USER, 3, 0);
    // Number 2 belongs to the other window and has to survive, while 1 and 3, queued before and
    // after it, go with their window.
    DestroyWindow(first);
    EXPECT_FALSE(PostMessageA(first, WM_USER, 4, 0));
    const auto taken = drain();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].hwnd, second);

    // Built by hand because the queue no longer holds a message for the destroyed window; this
    // stands for one that was taken out before the window went.
    const MSG stale{first, WM_USER, 0, 0, 0, {}};
    EXPECT_EQ(DispatchMessageA(&stale), 0) << "dispatching to a gone window is quiet";
    EXPECT_EQ(SendMessageA(first, WM_USER, 0, 0), 0);
}

TEST_F(MessageQueue, DispatchCallsTheWindowProcedureAndSendDoesSoAtOnce)
{
    // Doubling wParam gives the send a result that has to come from this procedure: 21 returns as
    // 42. The posted message carries 1, so a mix-up of the two would return 2.
    firstRecorder.react = [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER)
            return static_cast<LRESULT>(wParam * 2);
        return std::nullopt;
    };
    PostMessageA(first, WM_USER, 1, 0);
    // The send overtakes the WM_USER posted before it. The recorder thus counts one message after
    // the send and two after the pump.
    EXPECT_EQ(SendMessageA(first, WM_USER, 21, 0), 42);
    EXPECT_EQ(firstRecorder.only(WM_USER).size(), 1u) << "the posted one still waits";
    platform::pumpMessages();
    EXPECT_EQ(firstRecorder.only(WM_USER).size(), 2u);
    EXPECT_EQ(DispatchMessageA(nullptr), 0);
}

TEST_F(MessageQueue, WhatIsPostedDuringDispatchWaitsBehindWhatWasAlreadyQueued)
{
    std::vector<WPARAM> order;
    firstRecorder.react = [&](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            order.push_back(wParam);
            // Posts from within the handling of 1, while 2 is already waiting. The condition keeps
            // 2 and 3 from posting again, so the pump can run dry.
            if (wParam == 1)
                PostMessageA(window, WM_USER, 3, 0);
        }
        return std::nullopt;
    };
    PostMessageA(first, WM_USER, 1, 0);
    PostMessageA(first, WM_USER, 2, 0);
    platform::pumpMessages();
    EXPECT_EQ(order, (std::vector<WPARAM>{1, 2, 3}));
}

TEST_F(MessageQueue, RegisteredMessagesAreStablePerNameWithoutCase)
{
    const UINT motion = RegisterWindowMessageA("MotionEvent");
    // 0xC000 to 0xFFFF is the range Windows sets aside for registered messages, clear of WM_USER
    // and WM_APP ids.
    EXPECT_GE(motion, 0xC000u);
    EXPECT_LE(motion, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessageA("MotionEvent"), motion);
    EXPECT_EQ(RegisterWindowMessageA("motionevent"), motion);
    const UINT other = RegisterWindowMessageA("ButtonPressEvent");
    EXPECT_NE(other, motion);
    EXPECT_GE(other, 0xC000u);
    // Zero lies outside the range above and so serves as the failure result for a name that is
    // empty or null.
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
    EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
    // Resetting the desktop must not renumber names: code may keep a registered id in a static
    // variable, and a new number would no longer match it. The third spelling checks case again at
    // the same time.
    platform::resetDesktop();
    EXPECT_EQ(RegisterWindowMessageA("MOTIONEVENT"), motion) << "ids last for the whole run";
}

TEST_F(MessageQueue, PaintAndTimerComeOnlyWhenNothingPostedIsWaiting)
{
    ShowWindow(first, SW_SHOWNA);  // now it needs painting
    SetTimer(second, 9, 10, nullptr);
    platform::detail::DesktopClock::instance().moveTo(10);  // due, without dispatching anything
    PostMessageA(second, WM_USER, 1, 0);
    PostMessageA(second, WM_USER, 2, 0);

    MSG msg;
    // Peeking without removal leaves the timer due, so it can still show up last in the full order
    // below.
    ASSERT_TRUE(PeekMessageA(&msg, second, WM_TIMER, WM_TIMER, PM_NOREMOVE))
        << "nothing posted matches this filter, so the timer shows";
    std::vector<std::pair<HWND, UINT>> order;
    // The loop ends because validating clears the paint request and the clock stands still at 10,
    // so the timer, which runs every 10, does not fall due a second time.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.emplace_back(msg.hwnd, msg.message);
        if (msg.message == WM_PAINT)
            ValidateRect(msg.hwnd, nullptr);  // removing does not take WM_PAINT away; painting does
    }
    const std::vector<std::pair<HWND, UINT>> expected{
        {second, WM_USER}, {second, WM_USER}, {first, WM_PAINT}, {second, WM_TIMER}};
    EXPECT_EQ(order, expected);
}

TEST_F(MessageQueue, QuitComesAfterPostedMessagesAndEndsGetMessage)
{
    PostMessageA(first, WM_USER, 1, 0);
    // The exit code 3 comes back as the wParam of WM_QUIT.
    PostQuitMessage(3);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    // GetMessage returns zero for WM_QUIT but still fills in the message, so the exit code can be
    // read after the loop has ended.
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "taken once";
    // A null message pointer is an error, told apart from the zero of a quit by -1. A loop that
    // merely tests for nonzero would take it for a message.
    EXPECT_EQ(GetMessageA(nullptr, nullptr, 0, 0), -1);
}

TEST_F(MessageQueue, PumpLeavesTheQuitRequestForTheOuterLoop)
{
    // The quit is requested before the post, yet the pump must still dispatch the post. The peek
    // afterwards filters on WM_QUIT to show that the request was neither lost nor consumed.
    PostQuitMessage(0);
    PostMessageA(first, WM_USER, 0, 0);
    platform::pumpMessages();
    EXPECT_EQ(firstRecorder.only(WM_USER).size(), 1u);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(MessageQueue, TranslateMessagePostsTheTypedCharacter)
{
    struct Case {
        WPARAM key;
        WPARAM typed;  // 0: nothing typed
    };
    // Key codes for letters are the capitals, and with no shift held 'A' types 'a'. Page up, shift
    // and F5 type nothing and must post nothing.
    const Case cases[] = {{'A', 'a'},    {'7', '7'},    {VK_SPACE, ' '}, {VK_RETURN, '\r'},
                          {VK_ADD, '+'}, {VK_PRIOR, 0}, {VK_SHIFT, 0},   {VK_F5, 0}};
    for (const Case& c : cases) {
        const MSG keyDown{first, WM_KEYDOWN, c.key, 0x00490001, 0, {}};
        EXPECT_EQ(TranslateMessage(&keyDown), c.typed ? TRUE : FALSE) << c.key;
        // Draining after each key keeps the characters of one case out of the next.
        const auto taken = drain();
        if (c.typed) {
            ASSERT_EQ(taken.size(), 1u) << c.key;
            EXPECT_EQ(taken[0].message, static_cast<UINT>(WM_CHAR));
            EXPECT_EQ(taken[0].wParam, c.typed);
            // The repeat count and scan code of the key press are handed on unchanged to the
            // character message.
            EXPECT_EQ(taken[0].lParam, 0x00490001);
        } else {
            EXPECT_TRUE(taken.empty()) << c.key;
        }
    }
    const MSG keyUp{first, WM_KEYUP, 'A', 0, 0, {}};
    EXPECT_FALSE(TranslateMessage(&keyUp));
}

TEST_F(MessageQueue, DefaultHandlingClosesAndKeepsTheText)
{
    EXPECT_EQ(DefWindowProcA(first, WM_USER, 0, 0), 0);
    EXPECT_EQ(SendMessageA(first, WM_SYSCOMMAND, SC_MINIMIZE, 0), 0);
    EXPECT_TRUE(IsIconic(first));
    SendMessageA(first, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(first)) << "SC_CLOSE becomes WM_CLOSE, which destroys";
    // The recorder belongs to the fixture and not to the window, so its record can still be read
    // after the window is destroyed.
    EXPECT_EQ(firstRecorder.only(WM_CLOSE).size(), 1u);
    EXPECT_EQ(DefWindowProcA(first, WM_GETTEXTLENGTH, 0, 0), 0) << "quiet for a gone window";
}

TEST_F(MessageQueue, APostedTimerMessageCannotCallAnArbitraryAddress)
{
    // A timer procedure is a plain function pointer, so the lambda cannot capture a local counter.
    // Being static, the counter keeps its value between runs of the test and has to be reset.
    static int calls;
    calls = 0;
    const TIMERPROC counting = [](HWND, UINT, UINT_PTR, DWORD) { ++calls; };
    SetTimer(first, 1, 10, counting);
    // Dispatched directly, without moving the clock: what counts is that timer 1 is running with
    // this very procedure.
    const MSG genuine{first, WM_TIMER, 1, reinterpret_cast<LPARAM>(counting), 0, {}};
    DispatchMessageA(&genuine);
    EXPECT_EQ(calls, 1);
    // Same procedure, but no timer has id 2, so the address in lParam must not be called.
    const MSG forged{first, WM_TIMER, 2, reinterpret_cast<LPARAM>(counting), 0, {}};
    DispatchMessageA(&forged);
    KillTimer(first, 1);
    // The message that worked before is now out of date, because its timer has been stopped. The
    // count therefore stays at 1.
    DispatchMessageA(&genuine);
    EXPECT_EQ(calls, 1) << "only the running timer's own procedure is called";
}

}  // namespace

namespace {

// A posted WM_GETTEXT from anyone used to make the default handling write through its lParam.
TEST_F(MessageQueue, MessagesWhoseParametersArePointersCanBeSentButNotPosted)
{
    char buffer[16] = {};
    const UINT pointerMessages[] = {WM_CREATE,   WM_NCCREATE,    WM_SETTEXT,           WM_GETTEXT,
                                    WM_DRAWITEM, WM_MEASUREITEM, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                                    WM_NOTIFY,   WM_INITDIALOG,  CB_ADDSTRING,         CB_GETLBTEXT};
    for (UINT message : pointerMessages) {
        SCOPED_TRACE(message);
        // A posted message is handled later, when the buffer its pointer names may no longer
        // exist. A send returns only after handling, so the sender's buffer lives long enough.
        EXPECT_FALSE(PostMessageA(first, message, sizeof buffer, reinterpret_cast<LPARAM>(buffer)));
    }
    EXPECT_TRUE(drain().empty());

    EXPECT_TRUE(PostMessageA(first, WM_GETTEXTLENGTH, 0, 0)) << "a message without pointers still posts";
    EXPECT_TRUE(PostMessageA(first, WM_USER, 0, reinterpret_cast<LPARAM>(buffer))) << "so does the program's own";
    EXPECT_EQ(drain().size(), 2u);

    SetWindowTextA(first, "title");
    // The result counts the characters copied without the terminating zero, hence 5 for "title".
    EXPECT_EQ(SendMessageA(first, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 5);
    EXPECT_STREQ(buffer, "title");
}

}  // namespace
