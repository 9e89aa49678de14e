// Calls on the worker: one that comes back in time is done; one that does not is given up at the bound
// and every call after it is refused at once, not queued, until it has come back.

#include "handlers/libreoffice/BoundedCalls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace {

using namespace std::chrono_literals;

TEST(BoundedCallsTest, ACallInTimeIsDoneAndWhatItThrowsStaysOnTheWorker)
{
    BoundedCalls calls(10s);
    int result = 0;
    EXPECT_EQ(calls.run([&] { result = 42; }), BoundedCalls::Outcome::Done);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(calls.run([] { throw 1; }), BoundedCalls::Outcome::Done);
    EXPECT_EQ(calls.run([&] { result = 7; }), BoundedCalls::Outcome::Done);
    EXPECT_EQ(result, 7);
}

TEST(BoundedCallsTest, AHangingCallIsGivenUpAndRefusesTheNextUntilItComesBack)
{
    BoundedCalls calls(20ms);
    std::promise<void> wakeUp;
    std::shared_future<void> woken = wakeUp.get_future().share();
    EXPECT_EQ(calls.run([woken] { woken.wait(); }), BoundedCalls::Outcome::Abandoned);
    std::atomic<int> ranAfter{0};
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(calls.run([&] { ++ranAfter; }), BoundedCalls::Outcome::Busy);
    EXPECT_EQ(ranAfter, 0) << "refused calls are not kept for later";

    wakeUp.set_value();
    BoundedCalls::Outcome outcome = BoundedCalls::Outcome::Busy;
    // The hung call ends on the worker a moment after it is woken.
    for (int attempt = 0; attempt < 100000 && outcome == BoundedCalls::Outcome::Busy; ++attempt)
        outcome = calls.run([&] { ++ranAfter; });
    EXPECT_EQ(outcome, BoundedCalls::Outcome::Done);
    EXPECT_EQ(ranAfter, 1);
}

TEST(BoundedCallsTest, ACallThatNeverComesBackDoesNotHoldTheOwnerAtItsEnd)
{
    std::promise<void> never;
    std::shared_future<void> forever = never.get_future().share();
    {
        BoundedCalls calls(10ms);
        EXPECT_EQ(calls.run([forever] { forever.wait(); }), BoundedCalls::Outcome::Abandoned);
    }
    never.set_value();  // lets the left thread end before the test program does
}

}  // namespace
