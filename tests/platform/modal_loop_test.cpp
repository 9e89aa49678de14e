/*
 * Runs modal loops on the virtual clock and checks how they end, in what order they do their work
 * and what they leave behind. A loop first dispatches what is queued, then runs the next scripted
 * user action, and lets time pass only as far as a script has allowed it. When none of these is
 * left it throws instead of waiting forever. Tests therefore queue their messages, actions and
 * time before calling exec(), which returns the value given to done(), or -1 when the loop ends
 * without one. The last two tests use the real clock, where another thread may supply the wake-up.
 */
#include "DesktopFixture.h"

#include "platform/input/UserInput.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"
#include "platform/window/ModalLoop.h"

#include <string>
#include <thread>

namespace {

class ModalLoops : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        dialog = topLevel("Settings", &recorder);
    }

    Recorder recorder;
    HWND dialog = nullptr;
};

TEST_F(ModalLoops, EndsWithTheResultGivenToDone)
{
    platform::ModalLoop loop(dialog);
    recorder.react = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND)
            loop.done(static_cast<int>(wParam));
        return std::nullopt;
    };
    // Both messages are queued before the loop starts. The first one calls done(17), and the
    // second must then still be waiting when exec() returns.
    PostMessageA(dialog, WM_COMMAND, 17, 0);
    PostMessageA(dialog, WM_USER, 0, 0);
    EXPECT_EQ(loop.exec(), 17);
    EXPECT_FALSE(loop.isRunning());
    EXPECT_EQ(recorder.only(WM_USER).size(), 0u) << "the loop stops right after the message that ended it";
    EXPECT_EQ(platform::ModalLoop::innermost(), nullptr);
}

TEST_F(ModalLoops, WithNothingScriptedAndNoTimeAllowedItStallsInsteadOfHanging)
{
    platform::ModalLoop loop(dialog);
    try {
        // There is no message, no action and no allowed time, so nothing could ever end this loop.
        loop.exec();
        FAIL() << "expected ModalLoopStalled";
    } catch (const platform::ModalLoopStalled& stalled) {
        const std::string message = stalled.what();
        // The text has to say which window was waiting, or a stalled script would be hard to
        // trace.
        EXPECT_NE(message.find("Settings"), std::string::npos) << message;
        EXPECT_NE(message.find("TestWindow"), std::string::npos) << message;
    }
    EXPECT_FALSE(loop.isRunning());
    EXPECT_EQ(platform::ModalLoop::innermost(), nullptr);
}

TEST_F(ModalLoops, KeepsDispatchingPostedMessagesAndRunsScriptedActionsInOrder)
{
    platform::ModalLoop loop(dialog);
    std::vector<std::string> events;
    recorder.react = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER)
            events.push_back("posted " + std::to_string(wParam));
        return std::nullopt;
    };
    PostMessageA(dialog, WM_USER, 1, 0);
    // An action runs once the queue is empty. "posted 1" thus comes before action 1, and the
    // message posted by action 1 is dispatched before action 2 gets its turn.
    platform::user::schedule([&] {
        events.push_back("action 1");
        PostMessageA(dialog, WM_USER, 2, 0);
    });
    platform::user::schedule([&] {
        events.push_back("action 2");
        loop.done(5);
    });
    EXPECT_EQ(loop.exec(), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"posted 1", "action 1", "posted 2", "action 2"}));
    EXPECT_EQ(platform::user::scheduledActions(), 0u);
}

TEST_F(ModalLoops, AllowedTimeIsSpentTimerByTimerBeforeTheNextAction)
{
    platform::ModalLoop loop(dialog);
    std::vector<std::string> events;
    recorder.react = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER)
            events.push_back("tick at " + std::to_string(GetTickCount()));
        return std::nullopt;
    };
    SetTimer(dialog, 1, 40, nullptr);
    // With a timer every 40, the allowed 100 is spent as 40, 40 and a last 20 in which no timer
    // falls due. The next action then sees the clock at 100.
    platform::user::schedule([] { platform::user::allowTime(100); });
    platform::user::schedule([&] {
        events.push_back("end at " + std::to_string(GetTickCount()));
        loop.done(1);
    });
    EXPECT_EQ(loop.exec(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"tick at 40", "tick at 80", "end at 100"}));
    EXPECT_EQ(platform::user::timeAllowed(), 0u);
}

TEST_F(ModalLoops, ATimerCanEndTheLoopOnceTimeIsAllowed)
{
    platform::ModalLoop loop(dialog);
    recorder.react = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER)
            loop.done(static_cast<int>(GetTickCount()));
        return std::nullopt;
    };
    SetTimer(dialog, 7, 5, nullptr);
    platform::user::allowTime(1000);
    // The tick count serves as the result, so 5 shows that the clock stopped exactly at the timer.
    // Of the 1000 allowed, 995 remain.
    EXPECT_EQ(loop.exec(), 5);
    EXPECT_EQ(platform::user::timeAllowed(), 995u) << "only what was needed is spent";
}

TEST_F(ModalLoops, NestedLoopsEndInsideOut)
{
    HWND inner = topLevel("Options");
    platform::ModalLoop outerLoop(dialog);
    platform::ModalLoop innerLoop(inner);
    std::vector<std::string> events;
    platform::user::schedule([&] {
        EXPECT_EQ(platform::ModalLoop::innermost(), &outerLoop);
        // The inner exec() runs inside this action, so the action finishes only after the inner
        // loop has returned. The outer loop is innermost before and after that call.
        events.push_back("inner returned " + std::to_string(innerLoop.exec()));
        EXPECT_EQ(platform::ModalLoop::innermost(), &outerLoop);
        outerLoop.done(2);
    });
    // Queued behind the first action, so it runs in the inner loop: the inner loop is the idle one.
    platform::user::schedule([&] {
        EXPECT_EQ(platform::ModalLoop::innermost(), &innerLoop);
        // The outer loop is still below the inner one on the call stack. It keeps running, and the
        // 99 is replaced by the 2 that the first action gives once the inner loop has returned.
        outerLoop.done(99);  // the outer loop cannot end while the inner one runs
        innerLoop.done(1);
    });
    EXPECT_EQ(outerLoop.exec(), 2) << "the later done() decides";
    EXPECT_EQ(events, (std::vector<std::string>{"inner returned 1"}));
}

TEST_F(ModalLoops, AnInnerStallLeavesBothLoopsCleanlyStopped)
{
    platform::ModalLoop outerLoop(dialog);
    platform::ModalLoop innerLoop(topLevel("Options"));
    // The inner loop has nothing that could end it. Its exception passes through this action and
    // through the outer exec(), and both loops have to unregister themselves on the way.
    platform::user::schedule([&] { innerLoop.exec(); });
    try {
        outerLoop.exec();
        FAIL() << "expected ModalLoopStalled";
    } catch (const platform::ModalLoopStalled& stalled) {
        EXPECT_NE(std::string(stalled.what()).find("Options"), std::string::npos) << "names the waiting window";
    }
    EXPECT_FALSE(innerLoop.isRunning());
    EXPECT_FALSE(outerLoop.isRunning());
    EXPECT_EQ(platform::ModalLoop::innermost(), nullptr);
}

TEST_F(ModalLoops, StartingARunningLoopAgainIsAnError)
{
    platform::ModalLoop loop(dialog);
    platform::user::schedule([&] {
        // The refused second start must leave the running loop intact, which the following done(3)
        // and its result confirm.
        EXPECT_THROW(loop.exec(), std::logic_error);
        loop.done(3);
    });
    EXPECT_EQ(loop.exec(), 3);
    loop.done(4);  // not running: nothing happens
    EXPECT_FALSE(loop.isRunning());
}

TEST_F(ModalLoops, AQuitRequestEndsTheLoopAndStaysForTheOuterOne)
{
    platform::ModalLoop loop(dialog);
    PostQuitMessage(8);
    // The loop returns -1 but does not use up the quit request, so the outer message loop can
    // still find it with its exit code 8.
    EXPECT_EQ(loop.exec(), -1);
    MSG msg;
    ASSERT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 8u);
}

TEST_F(ModalLoops, ActionsThatThrowPassThroughTheLoop)
{
    platform::ModalLoop loop(dialog);
    platform::user::schedule([] { throw std::runtime_error("script error"); });
    // The original exception type must arrive unchanged, so that an error in a script is not
    // mistaken for a stall.
    EXPECT_THROW(loop.exec(), std::runtime_error);
    EXPECT_FALSE(loop.isRunning());
}

TEST_F(ModalLoops, PlayScheduledRunsTheScriptOutsideAnyLoop)
{
    std::vector<std::string> events;
    recorder.react = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER)
            events.push_back("tick at " + std::to_string(GetTickCount()));
        return std::nullopt;
    };
    SetTimer(dialog, 1, 30, nullptr);
    platform::user::schedule([&] { events.push_back("first"); });
    platform::user::schedule([] { platform::user::allowTime(70); });
    platform::user::schedule([&] { events.push_back("last at " + std::to_string(GetTickCount())); });
    // Plays the script with no loop running. Of the allowed 70, the timer uses 30 and 30, and the
    // remaining 10 pass without a tick before the last action runs.
    platform::user::playScheduled();
    EXPECT_EQ(events, (std::vector<std::string>{"first", "tick at 30", "tick at 60", "last at 70"}));
    platform::user::playScheduled();  // nothing left: returns at once
    EXPECT_EQ(GetTickCount(), 70u);
}

TEST_F(ModalLoops, GetMessageRunsTheScriptWhileItWaits)
{
    // Without this, GetMessage would return the paint message at once and never need the script.
    platform::pumpMessages();  // the new window's first paint
    platform::user::schedule([this] { PostMessageA(dialog, WM_USER, 4, 0); });
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(msg.wParam, 4u);
    // The script is used up and no time is allowed, so waiting throws here just as it does in a
    // modal loop.
    EXPECT_THROW(GetMessageA(&msg, nullptr, 0, 0), platform::ModalLoopStalled);
}

TEST_F(ModalLoops, EndsWhenItsWindowIsDestroyedWithoutAnAnswer)
{
    platform::ModalLoop loop(dialog);
    PostMessageA(dialog, WM_CLOSE, 0, 0);  // default handling destroys the window
    // Nobody called done(), so the result is the same -1 that a quit request gives.
    EXPECT_EQ(loop.exec(), -1);
}

TEST_F(ModalLoops, OnTheRealClockAPostFromAnotherThreadWakesTheLoop)
{
    platform::setClockMode(platform::ClockMode::Real);
    // Clears the first paint, so that the loop has nothing of its own to do but wait for the other
    // thread.
    platform::pumpMessages();
    platform::ModalLoop loop(dialog);
    recorder.react = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER)
            loop.done(static_cast<int>(wParam));
        return std::nullopt;
    };
    // The post may arrive before or after exec() begins to wait; the result is 12 either way.
    std::thread poster([this] { PostMessageA(dialog, WM_USER, 12, 0); });
    const int result = loop.exec();
    poster.join();
    // The thread is joined and the clock mode put back before the result is checked.
    platform::setClockMode(platform::ClockMode::Virtual);
    EXPECT_EQ(result, 12);
}

TEST_F(ModalLoops, OnTheRealClockAnActionScheduledFromAnotherThreadWakesTheLoop)
{
    platform::setClockMode(platform::ClockMode::Real);
    platform::pumpMessages();
    platform::ModalLoop loop(dialog);
    // Scheduling queues the action rather than running it on this thread. The call to done()
    // therefore comes from inside exec(), even if the thread is finished before the loop starts.
    std::thread front([&] { platform::user::schedule([&] { loop.done(21); }); });
    const int result = loop.exec();
    front.join();
    platform::setClockMode(platform::ClockMode::Virtual);
    EXPECT_EQ(result, 21);
}

}  // namespace
