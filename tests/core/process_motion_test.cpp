/*
 * Runs processMotion on handlers whose functions write to a log, then compares the log with the
 * calls each motion should cause. The first group covers selection: the axis map picks a function,
 * that function's threshold is tested against the axis's own value, and the function sees all six
 * values. The second counts calls through a rate divider. The third makes one function throw and
 * checks that recovery runs before the next axis is served. The fixtures must set activeLog before
 * a handler runs, as the recording functions have no other route to the log.
 */
#include "core/CAppHandler.h"
#include "platform/com/Apartment.h"
#include "platform/window/Window.h"
#include "tests/core/CallLog.h"
#include "tests/core/TestHandler.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace coretest;

using Events = std::vector<std::string>;

// The global activeLog points into the fixture itself, so it is cleared before the fixture is
// destroyed; a pointer left behind would outlive its log.
class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override { activeLog = &log; }
    void TearDown() override { activeLog = nullptr; }
    CallLog log;
};

// Functions 0 "No Action" (no code), 1 "Plain" (threshold 0), 2 "Swapped" (threshold 0, sign swapped),
// 3 "Coarse" (threshold 100).
class DispatchHandler : public TestHandler {
public:
    DispatchHandler()
    {
        addFunction(makeFunction("No Action", nullptr));
        addFunction(makeFunction("Plain", recordCall));
        AppFunction swapped = makeFunction("Swapped", recordCall);
        swapped.swapSign = true;
        addFunction(swapped);
        addFunction(makeFunction("Coarse", recordCall, 100));
    }
};

// The position in axisMap is the axis and the entry is an index into the handler's functions, with
// -1 for none. The calls must match completely and in order, so an empty list asserts that nothing
// was called.
struct DispatchCase {
    const char* label;
    std::array<std::int32_t, 6> axisMap;
    std::array<int, 6> values;
    Events calls;
    friend void PrintTo(const DispatchCase& each, std::ostream* out) { *out << each.label; }
};

// Uses WithParamInterface because LoggingTest already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class Dispatch : public LoggingTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(Dispatch, CallsTheSelectedFunctionsInAxisOrder)
{
    const DispatchCase& each = GetParam();
    DispatchHandler handler;
    std::copy(each.axisMap.begin(), each.axisMap.end(), handler.axisMap);
    AppFunction& noAction = handler.functions[0];
    // Marks the function without code with values that no case produces for it. If the dispatch
    // filled in axis or motion before finding that there is nothing to call, the checks after the
    // call would see the marks overwritten.
    noAction.axis = 5;
    noAction.motion[5] = 7.0f;
    const auto& v = each.values;

    handler.processMotion(v[0], v[1], v[2], v[3], v[4], v[5]);

    EXPECT_EQ(log.events, each.calls);
    EXPECT_EQ(noAction.axis, 5u);
    EXPECT_EQ(noAction.motion[5], 7.0f);
    EXPECT_EQ(noAction.motion[0], 0.0f);
}

// The threshold is compared with the magnitude and is inclusive: Coarse, at 100, fires on -100 but
// not on 99. With Coarse on both X and Z, the values 200 and 50 give one call, for X, though that
// call still receives the 50. INT32_MIN has no positive counterpart in 32 bits, so taking its
// magnitude as a plain int would overflow; its logged form is the float rounded to six digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Dispatch,
    ::testing::Values(
        DispatchCase{"thresholdZeroFiresOnAZeroValue",
                     {1, -1, -1, -1, -1, -1},
                     {0, 0, -80, 0, 0, 0},
                     {"Plain axis 0 motion 0 0 -80 0 0 0"}},
        DispatchCase{"valueEqualToThresholdFires",
                     {-1, 3, -1, -1, -1, -1},
                     {0, -100, 0, 0, 0, 0},
                     {"Coarse axis 1 motion 0 -100 0 0 0 0"}},
        DispatchCase{"valueBelowThresholdDoesNot", {-1, 3, -1, -1, -1, -1}, {0, 99, 0, 0, 0, 0}, {}},
        DispatchCase{"swapSignNegatesAllSixValues",
                     {-1, -1, -1, 2, -1, -1},
                     {1, -2, 3, -4, 5, -6},
                     {"Swapped axis 3 motion -1 2 -3 4 -5 6"}},
        DispatchCase{"sameFunctionOnXAndZIsCalledPerAxis",
                     {3, -1, 3, -1, -1, -1},
                     {200, 0, -150, 0, 0, 0},
                     {"Coarse axis 0 motion 200 0 -150 0 0 0", "Coarse axis 2 motion 200 0 -150 0 0 0"}},
        DispatchCase{"thresholdIsCheckedOnTheAxisOwnValue",
                     {3, -1, 3, -1, -1, -1},
                     {200, 0, 50, 0, 0, 0},
                     {"Coarse axis 0 motion 200 0 50 0 0 0"}},
        DispatchCase{"noActionAndUnassignedCallNothing", {0, -1, 0, -1, -1, -1}, {500, 500, 500, 0, 0, 0}, {}},
        DispatchCase{"mapEntryBeyondTheFunctionsIsIgnored", {-1, -1, -1, -1, 7, -1}, {0, 0, 0, 0, 900, 0}, {}},
        DispatchCase{"extremeValuesPassThrough",
                     {-1, -1, -1, -1, -1, 3},
                     {0, 0, 0, 0, 0, INT32_MIN},
                     {"Coarse axis 5 motion 0 0 0 0 0 -2.14748e+09"}}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.label); });

// Follows the call protocol of every function and logs when it acts.
void countedAction(AppFunction* function)
{
    function->releaseReferences();
    function->rate.step();
    if (!function->rate.pending()) {
        logEvent("act");
        function->rate.reloadCurrent();
    }
    function->releaseReferences();
}

TEST_F(LoggingTest, RateCountsOverCallsAndRestartsAfterResetRates)
{
    TestHandler handler;
    AppFunction counted = makeFunction("Counted", countedAction);
    counted.rate = RateDivider{3, 3};
    handler.addFunction(counted);
    handler.axisMap[0] = 0;
    std::vector<int> acting;
    auto callAndNote = [&](int call) {
        const std::size_t before = log.events.size();
        handler.processMotion(10, 0, 0, 0, 0, 0);
        if (log.events.size() != before)
            acting.push_back(call);
    };

    // Starting from 3, the count reaches zero on calls 3, 6 and 9. Calls 10 and 11 bring it down
    // to 1, so without the reset call 12 would act. resetRates puts it back to 3, and the next
    // action moves to call 14.
    for (int call = 1; call <= 11; ++call)
        callAndNote(call);
    handler.resetRates();
    for (int call = 12; call <= 14; ++call)
        callAndNote(call);

    EXPECT_EQ(acting, (std::vector<int>{3, 6, 9, 14}));
}

// Acquires two references, counts its call as a function does, and then fails.
void failAfterAcquiring(AppFunction* function)
{
    logEvent(describeCall(*function));
    function->automationRefs.push_back(new LoggedReference("first"));
    function->automationRefs.push_back(new LoggedReference("second"));
    function->rate.step();
    throw std::runtime_error("automation call failed");
}

void failWithoutAStandardException(AppFunction* function)
{
    logEvent(describeCall(*function));
    // An int has no std::exception base, so a handler catching only that type would let it escape.
    throw 42;
}

// "No Action", "Pan", "Failing", "Zoom"; X Pan, Y Failing, Z A B Zoom, C Pan.
class FailingHandler : public TestHandler {
public:
    FailingHandler(void (*failing)(AppFunction*), AutomationRecovery* recovery)
        : TestHandler("Failing Application", recovery)
    {
        addFunction(makeFunction("No Action", nullptr));
        addFunction(makeFunction("Pan", recordCall));
        addFunction(makeFunction("Failing", failing));
        addFunction(makeFunction("Zoom", recordCall));
        const std::int32_t map[6] = {1, 2, 3, 3, 3, 1};
        std::copy(std::begin(map), std::end(map), axisMap);
    }
};

class DispatchFailure : public LoggingTest {
protected:
    void SetUp() override
    {
        LoggingTest::SetUp();
        CoInitialize(nullptr);  // what start-up does on the user-interface thread
    }
    // Undoes the set-up in reverse, so activeLog still points to a live log while the desktop is
    // reset.
    void TearDown() override
    {
        platform::resetDesktop();
        LoggingTest::TearDown();
    }
    LoggedRecovery recovery;
};

TEST_F(DispatchFailure, RecoversInOrderAndServesTheRemainingAxes)
{
    FailingHandler handler(failAfterAcquiring, &recovery);
    // One step before the throw takes 3 to 2. Finding 2 afterwards shows that recovery neither
    // reloads the rate nor takes the step back.
    handler.functions[2].rate.setCurrent(3);

    handler.processMotion(1, 2, 3, 4, 5, 6);

    // The recovery object is told first, then the references are released in the order they were
    // acquired, and only then does axis 2 get its call. The failure does not disturb the motion
    // values the later axes see.
    const Events expected{
        "Pan axis 0 motion 1 2 3 4 5 6",
        "Failing axis 1 motion 1 2 3 4 5 6",
        "releaseAll com 1",
        "release first com 1",
        "delete first",
        "release second com 1",
        "delete second",
        "Zoom axis 2 motion 1 2 3 4 5 6",
        "Zoom axis 3 motion 1 2 3 4 5 6",
        "Zoom axis 4 motion 1 2 3 4 5 6",
        "Pan axis 5 motion 1 2 3 4 5 6",
    };
    EXPECT_EQ(log.events, expected);
    EXPECT_TRUE(handler.functions[2].automationRefs.empty());
    EXPECT_EQ(handler.functions[2].rate.current, 2u) << "the failing function's rate stays where it left it";
    EXPECT_EQ(platform::comInitializationDepth(), 1) << "start-up's initialisation stays balanced";
}

TEST_F(DispatchFailure, AnyKindOfExceptionIsCaughtAndNoRecoveryObjectIsNeeded)
{
    // With a null recovery object the log holds just the six calls. The axes with value 0 appear
    // too, because these functions have threshold 0.
    FailingHandler handler(failWithoutAStandardException, nullptr);

    handler.processMotion(0, 300, 0, 0, 0, 0);

    EXPECT_EQ(log.events, (Events{"Pan axis 0 motion 0 300 0 0 0 0", "Failing axis 1 motion 0 300 0 0 0 0",
                                  "Zoom axis 2 motion 0 300 0 0 0 0", "Zoom axis 3 motion 0 300 0 0 0 0",
                                  "Zoom axis 4 motion 0 300 0 0 0 0", "Pan axis 5 motion 0 300 0 0 0 0"}));
    EXPECT_EQ(platform::comInitializationDepth(), 1);
}

TEST_F(DispatchFailure, RecoveryInitialisesComAgain)
{
    // Takes the depth from the fixture's 1 down to 0. Recovery has to bring it to 1 from here, yet
    // leave it at 1 in the tests that start there, so it cannot simply add one initialisation per
    // failure.
    CoUninitialize();
    FailingHandler handler(failWithoutAStandardException, &recovery);

    handler.processMotion(0, 1, 0, 0, 0, 0);

    EXPECT_EQ(platform::comInitializationDepth(), 1);
}

}
