/*
 * Checks the countdown in RateDivider by repeating step, pending and reloadCurrent as a function
 * would, and noting which calls act.
 */
#include "core/RateDivider.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One call of the protocol every function follows: step, act when no longer pending, reload.
bool callActs(RateDivider& rate)
{
    rate.step();
    if (rate.pending())
        return false;
    rate.reloadCurrent();
    return true;
}

// Takes the divider by value, so counting down here leaves the caller's object unchanged. Calls
// are numbered from 1.
std::vector<int> actingCalls(RateDivider rate, int calls)
{
    std::vector<int> acting;
    for (int call = 1; call <= calls; ++call) {
        if (callActs(rate))
            acting.push_back(call);
    }
    return acting;
}

TEST(RateDivider, StepStopsAtZero)
{
    RateDivider rate;
    rate.setCurrent(1);
    rate.step();
    EXPECT_FALSE(rate.pending());
    rate.step();
    EXPECT_EQ(rate.current, 0u);
}

TEST(RateDivider, ActsOnEveryNthCall)
{
    struct Case {
        std::uint32_t current;
        std::uint32_t reload;
        std::vector<int> acting;
    };
    // The first count and the reload are independent: {1, 4} acts on call 1, then reloads 4 and
    // acts on calls 5 and 9. A reload of 0 behaves like 1, since stepping at zero stays there.
    const Case cases[] = {
        {3, 3, {3, 6, 9}},
        {0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1, 4, {1, 5, 9}},
    };
    for (const Case& each : cases) {
        RateDivider rate;
        rate.setCurrent(each.current);
        rate.setReload(each.reload);
        EXPECT_EQ(rate.getReload(), each.reload);
        EXPECT_EQ(actingCalls(rate, 9), each.acting) << "current " << each.current << " reload " << each.reload;
    }
}

TEST(RateDivider, FreshDividerActsOnFirstCall)
{
    RateDivider rate;
    EXPECT_TRUE(callActs(rate));
}

}
