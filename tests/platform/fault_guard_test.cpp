// The fault guard: faults inside a guarded call end that call and are reported by their signal; the
// guard is gone once the call is over, so the same fault outside it still kills the process.

#include "platform/fault/FaultGuard.h"
#include "tests/support/HardwareFaults.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using faults::dereferenceNull;
using faults::divideByZero;
using faults::raiseBusError;
using faults::sink;

volatile int neverReached = -1;

// Deep enough recursion to run off the end of any stack; the array keeps each frame large and the
// addition after the call keeps it from becoming a loop.
__attribute__((noinline)) int recurseForever(int depth)
{
    if (depth == neverReached)
        return 0;
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return recurseForever(depth + 1) + frame[0];
}
void overflowTheStack()
{
    sink = recurseForever(0);
}

struct FaultCase {
    const char* name;
    void (*fault)();
    int signal;
    friend void PrintTo(const FaultCase& each, std::ostream* out) { *out << each.name; }
};

class GuardedFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(GuardedFault, EndsTheCallAndReportsItsSignal)
{
    bool reachedTheEnd = false;
    auto call = [&] {
        GetParam().fault();
        reachedTheEnd = true;
    };
    EXPECT_EQ(platform::callWithFaultGuard(call), GetParam().signal);
    EXPECT_FALSE(reachedTheEnd);

    // The guard is whole again for the next call.
    EXPECT_EQ(platform::callWithFaultGuard(call), GetParam().signal);
    auto healthy = [] {};
    EXPECT_EQ(platform::callWithFaultGuard(healthy), 0);
}

INSTANTIATE_TEST_SUITE_P(FaultGuard, GuardedFault,
                         ::testing::Values(FaultCase{"NullDereference", dereferenceNull, SIGSEGV},
                                           FaultCase{"DivisionByZero", divideByZero, SIGFPE},
                                           FaultCase{"BusError", raiseBusError, SIGBUS},
                                           FaultCase{"StackOverflow", overflowTheStack, SIGSEGV}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FaultGuard, ACallThatReturnsReportsNoFault)
{
    int calls = 0;
    auto call = [&] { ++calls; };
    EXPECT_EQ(platform::callWithFaultGuard(call), 0);
    EXPECT_EQ(calls, 1);
}

TEST(FaultGuard, AnExceptionPassesThroughUnchanged)
{
    auto call = [] { throw std::runtime_error("from inside"); };
    try {
        platform::callWithFaultGuard(call);
        FAIL() << "the exception was swallowed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "from inside");
    }
}

TEST(FaultGuard, TheInnermostGuardCatchesAndTheOuterCallGoesOn)
{
    int innerResult = -1;
    bool outerWentOn = false;
    auto outer = [&] {
        auto inner = [] { dereferenceNull(); };
        innerResult = platform::callWithFaultGuard(inner);
        outerWentOn = true;
        divideByZero();
    };
    EXPECT_EQ(platform::callWithFaultGuard(outer), SIGFPE);
    EXPECT_EQ(innerResult, SIGSEGV);
    EXPECT_TRUE(outerWentOn);
}

using FaultGuardDeathTest = ::testing::Test;

TEST_F(FaultGuardDeathTest, AFaultAfterAGuardedCallStillKillsTheProcess)
{
    EXPECT_DEATH(
        {
            auto faulting = [] { dereferenceNull(); };
            platform::callWithFaultGuard(faulting);
            dereferenceNull();
        },
        "");
}

TEST_F(FaultGuardDeathTest, AFaultAfterAnExceptionLeftTheGuardStillKillsTheProcess)
{
    EXPECT_DEATH(
        {
            auto throwing = [] { throw std::runtime_error("leaves the guard"); };
            try {
                platform::callWithFaultGuard(throwing);
            } catch (const std::runtime_error&) {
            }
            divideByZero();
        },
        "");
}

}  // namespace
