/*
 * Checks SetTimer and KillTimer against a clock that the test moves by hand. The fixture opens one
 * window whose recorder notes the time and id of each WM_TIMER in ticks. A test starts timers,
 * moves time with advanceTime(), which also delivers what falls due on the way, and compares the
 * notes with an expected list. Timers that have a procedure bypass the window, so their tests
 * count in static variables instead.
 */
#include "DesktopFixture.h"

#include <string>

#include "platform/time/Clock.h"
#include "platform/time/DesktopClock.h"
#include "platform/time/Timer.h"

namespace {

class Timers : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        window = topLevel("timed", &recorder, testClass, WS_OVERLAPPEDWINDOW);
        // Returning nullopt leaves the message to its normal handling, so noting a tick does not
        // change what the window does.
        recorder.react = [this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_TIMER)
                ticks.emplace_back(GetTickCount(), wParam);
            return std::nullopt;
        };
    }

    Recorder recorder;
    HWND window = nullptr;
    std::vector<std::pair<DWORD, WPARAM>> ticks;  // (time, timer id)
};

TEST_F(Timers, FireOnlyWhenVirtualTimePasses)
{
    ASSERT_EQ(SetTimer(window, 3, 100, nullptr), 3u);
    platform::pumpMessages();
    EXPECT_TRUE(ticks.empty());
    platform::advanceTime(99);
    EXPECT_TRUE(ticks.empty());
    platform::advanceTime(1);
    EXPECT_EQ(ticks, (std::vector<std::pair<DWORD, WPARAM>>{{100, 3}}));
    // Going from 100 to 350 passes the due times 200 and 300, which adds two ticks to the first.
    // The clock ends at the full 350, not at the last tick.
    platform::advanceTime(250);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_EQ(GetTickCount(), 350u);
}

TEST_F(Timers, SeveralTimersFireInTimeOrderWithTiesInStartOrder)
{
    SetTimer(window, 3, 100, nullptr);
    SetTimer(window, 5, 50, nullptr);
    SetTimer(window, 7, 30, nullptr);
    platform::advanceTime(100);
    // At 100 timer 3 ends its first period and timer 5 its second. Timer 3 goes first because it
    // was started first, whatever the ids or earlier ticks.
    const std::vector<std::pair<DWORD, WPARAM>> expected{{30, 7}, {50, 5}, {60, 7}, {90, 7}, {100, 3}, {100, 5}};
    EXPECT_EQ(ticks, expected);
}

TEST_F(Timers, WhatATimerCausesHappensBeforeLaterTimersFire)
{
    std::vector<std::string> events;
    recorder.react = [&](HWND self, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER && wParam == 1) {
            events.push_back("tick 1 at " + std::to_string(GetTickCount()));
            KillTimer(self, 1);
            PostMessageA(self, WM_USER, 0, 0);
        } else if (message == WM_TIMER) {
            events.push_back("tick 2 at " + std::to_string(GetTickCount()));
        } else if (message == WM_USER) {
            events.push_back("posted at " + std::to_string(GetTickCount()));
        }
        return std::nullopt;
    };
    SetTimer(window, 1, 10, nullptr);
    SetTimer(window, 2, 20, nullptr);
    // Time stops at 10 for timer 1 and its posted message is handled there, before the clock goes
    // on to 20. Timer 2 ticks once, as its next due time, 40, lies beyond 25.
    platform::advanceTime(25);
    EXPECT_EQ(events, (std::vector<std::string>{"tick 1 at 10", "posted at 10", "tick 2 at 20"}));
}

TEST_F(Timers, MissedPeriodsGiveOneMessageAndTheNextPeriodStartsThen)
{
    SetTimer(window, 1, 10, nullptr);
    // The clock moves while nobody pumps, as during a long call into another application.
    platform::detail::DesktopClock::instance().moveTo(55);
    // The due times 10 to 50 have all passed by now, yet one message comes, stamped 55. The next
    // period counts from 55, so 64 is still quiet and 65 ticks.
    platform::pumpMessages();
    EXPECT_EQ(ticks, (std::vector<std::pair<DWORD, WPARAM>>{{55, 1}}));
    platform::advanceTime(9);
    EXPECT_EQ(ticks.size(), 1u);
    platform::advanceTime(1);
    EXPECT_EQ(ticks.back(), (std::pair<DWORD, WPARAM>{65, 1}));
}

TEST_F(Timers, StartingAgainRestartsAndKillingEnds)
{
    SetTimer(window, 4, 100, nullptr);
    platform::advanceTime(60);
    SetTimer(window, 4, 100, nullptr);  // from now on: due at 160
    platform::advanceTime(60);
    EXPECT_TRUE(ticks.empty());
    // The clock stood at 120 without a tick, so the first schedule, due at 100, was really
    // replaced.
    platform::advanceTime(40);
    EXPECT_EQ(ticks, (std::vector<std::pair<DWORD, WPARAM>>{{160, 4}}));
    EXPECT_TRUE(KillTimer(window, 4));
    EXPECT_FALSE(KillTimer(window, 4));
    platform::advanceTime(1000);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(Timers, StartFailsForAWindowThatDoesNotExistAndEndsWithItsWindow)
{
    EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x7777777), 1, 10, nullptr), 0u);
    SetTimer(window, 1, 10, nullptr);
    DestroyWindow(window);
    EXPECT_FALSE(KillTimer(window, 1)) << "the timer went with its window";
    platform::advanceTime(100);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(Timers, ATimerProcedureIsCalledInsteadOfTheWindow)
{
    // A TIMERPROC is a plain function pointer, so the lambda can capture nothing and has to reach
    // its list through a static. Clearing it keeps calls from an earlier run out.
    static std::vector<std::pair<HWND, UINT_PTR>> calls;
    calls.clear();
    const TIMERPROC procedure = [](HWND target, UINT message, UINT_PTR id, DWORD time) {
        EXPECT_EQ(message, static_cast<UINT>(WM_TIMER));
        EXPECT_EQ(time, GetTickCount());
        calls.emplace_back(target, id);
    };
    SetTimer(window, 8, 10, procedure);
    const UINT_PTR threadTimer = SetTimer(nullptr, 12345, 15, procedure);
    EXPECT_NE(threadTimer, 0u);
    EXPECT_NE(threadTimer, 12345u) << "without a window the id is chosen for the caller";
    platform::advanceTime(15);
    const std::vector<std::pair<HWND, UINT_PTR>> expected{{window, 8}, {nullptr, threadTimer}};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(ticks.empty());
    EXPECT_TRUE(KillTimer(nullptr, threadTimer));
}

TEST_F(Timers, ResetSetsTheVirtualClockBackAndEndsTimers)
{
    static int calls;
    calls = 0;
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; });
    // Ticks at 10, 20 and 30. The timer is left running on purpose: only the reset below may end
    // it.
    platform::advanceTime(35);
    EXPECT_EQ(calls, 3);
    platform::resetDesktop();
    EXPECT_EQ(GetTickCount(), 0u);
    platform::advanceTime(100);
    EXPECT_EQ(calls, 3);
}

TEST(RealClock, FollowsTheSteadyClockAndKeepsItsPlace)
{
    platform::resetDesktop();
    platform::advanceTime(1000);
    platform::setClockMode(platform::ClockMode::Real);
    const DWORD start = GetTickCount();
    EXPECT_GE(start, 1000u) << "switching does not jump back";
    // Back to the virtual clock, so that later tests in this process do not run on real time.
    platform::setClockMode(platform::ClockMode::Virtual);
    EXPECT_GE(GetTickCount(), start);
}

}  // namespace
