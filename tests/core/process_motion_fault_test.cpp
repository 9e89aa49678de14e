// A function's code that faults the way native code does (a null pointer, a division by zero, a bus
// error) is recovered from exactly like one that throws: the event goes on to the remaining axes and
// later events are served as before. Outside the dispatch the same fault still ends the process.

#include "core/CAppHandler.h"
#include "platform/com/Apartment.h"
#include "tests/core/CallLog.h"
#include "tests/core/TestHandler.h"
#include "tests/support/HardwareFaults.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace coretest;
using Events = std::vector<std::string>;

using faults::dereferenceNull;
using faults::divideByZero;
using faults::raiseBusError;

// The fault the running test injects; function code has only its AppFunction to go on.
void (*injectedFault)() = nullptr;

// Acquires a reference and counts its call as a function does, then faults halfway.
void faultAfterAcquiring(AppFunction* function)
{
    logEvent(describeCall(*function));
    function->automationRefs.push_back(new LoggedReference("held"));
    function->rate.step();
    injectedFault();
    logEvent("survived the fault");
}

struct FaultCase {
    const char* name;
    void (*fault)();
    friend void PrintTo(const FaultCase& each, std::ostream* out) { *out << each.name; }
};

// "No Action", "Pan", "Faulting", "Zoom"; X Pan, Y Faulting, Z Zoom.
class FaultingHandler : public TestHandler {
public:
    explicit FaultingHandler(AutomationRecovery* recovery) : TestHandler("Faulting Application", recovery)
    {
        addFunction(makeFunction("No Action", nullptr));
        addFunction(makeFunction("Pan", recordCall));
        addFunction(makeFunction("Faulting", faultAfterAcquiring));
        addFunction(makeFunction("Zoom", recordCall));
        const std::int32_t map[6] = {1, 2, 3, -1, -1, -1};
        std::copy(std::begin(map), std::end(map), axisMap);
    }
};

class DispatchFault : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override
    {
        activeLog = &log;
        injectedFault = GetParam().fault;
        CoInitialize(nullptr);  // what start-up does on the user-interface thread
    }
    void TearDown() override
    {
        while (platform::comInitializationDepth() > 0)
            CoUninitialize();
        injectedFault = nullptr;
        activeLog = nullptr;
    }
    CallLog log;
    LoggedRecovery recovery;
};

TEST_P(DispatchFault, IsRecoveredAsAFailureAndLaterEventsAreServed)
{
    FaultingHandler handler(&recovery);
    handler.functions[2].rate.setCurrent(3);

    for (int event = 0; event < 2; ++event) {
        log.events.clear();
        handler.processMotion(1, 2, 3, 0, 0, 0);

        const Events expected{
            "Pan axis 0 motion 1 2 3 0 0 0",
            "Faulting axis 1 motion 1 2 3 0 0 0",
            "releaseAll com 1",
            "release held com 1",
            "delete held",
            "Zoom axis 2 motion 1 2 3 0 0 0",
        };
        EXPECT_EQ(log.events, expected) << "event " << event;
    }
    EXPECT_TRUE(handler.functions[2].automationRefs.empty());
    EXPECT_EQ(handler.functions[2].rate.current, 1u) << "each faulting call still counted its rate";
    EXPECT_EQ(platform::comInitializationDepth(), 1) << "start-up's initialisation stays balanced";
}

TEST_P(DispatchFault, OutsideTheDispatchTheSameFaultEndsTheProcess)
{
    FaultingHandler handler(&recovery);
    handler.processMotion(0, 5, 0, 0, 0, 0);
    ASSERT_EQ(log.events.back(), "Zoom axis 2 motion 0 5 0 0 0 0") << "the dispatch recovered first";

    EXPECT_DEATH(GetParam().fault(), "");
}

INSTANTIATE_TEST_SUITE_P(Faults, DispatchFault,
                         ::testing::Values(FaultCase{"NullDereference", dereferenceNull},
                                           FaultCase{"DivisionByZero", divideByZero},
                                           FaultCase{"BusError", raiseBusError}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
