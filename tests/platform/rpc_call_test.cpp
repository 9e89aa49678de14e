/*
 * Exercises remote procedure calls with client and server in one process. A server registers a
 * table of numbered operations for an interface on a named endpoint, and a client reaches it
 * through a binding made from a string. Arguments go to the operation in a buffer and its results
 * come back in another, while failures arrive as an exception carrying a status. A binding can be
 * made before any server exists; only the call needs one. Resetting the desktop after each test
 * lets the next one start without registrations.
 */
#include "platform/rpc/Endpoints.h"
#include "platform/rpc/RpcException.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Major version 2, minor version 1; the version cases below are chosen around these numbers.
const platform::RpcInterfaceId calculator{"6d4f3a10-0000-4000-8000-00000000c0de", 2, 1};

// Turns the outcome of a call into a status that can be compared. Only RpcException is caught, so
// an exception of any other type escaping from the call fails the test.
RPC_STATUS statusOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const platform::RpcException& failure) {
        return failure.status();
    }
    return RPC_S_OK;
}

platform::RpcBuffer oneInt32(std::int32_t value)
{
    platform::RpcBuffer buffer;
    buffer.putInt32(value);
    return buffer;
}

class RpcCall : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RPC_CSTR points to non-const unsigned characters, hence both casts on the literal.
        RPC_CSTR text = reinterpret_cast<RPC_CSTR>(const_cast<char*>("ncalrpc:[Calculator]"));
        ASSERT_EQ(RpcBindingFromStringBindingA(text, &binding), RPC_S_OK);
    }

    void TearDown() override { platform::resetDesktop(); }

    // Fills the numbers 0, 3 and 4 and leaves gaps, so that an unused number below the highest one
    // can be tested too.
    void registerCalculator()
    {
        platform::RpcOperationTable operations;
        operations[0] = [](platform::RpcBuffer& arguments) { return oneInt32(arguments.takeInt32() + 1); };
        operations[3] = [](platform::RpcBuffer&) -> platform::RpcBuffer {
            // The offset makes this status differ from RPC_S_CALL_FAILED, so a test can tell a
            // status that was passed on from the general one.
            throw platform::RpcException(RPC_S_CALL_FAILED + 100);
        };
        // An exception that carries no status, unlike the one above.
        operations[4] = [](platform::RpcBuffer&) -> platform::RpcBuffer { throw std::runtime_error("broken server"); };
        ASSERT_EQ(platform::rpcRegisterInterface("Calculator", calculator, std::move(operations)), RPC_S_OK);
    }

    // The default argument holds one integer because operation 0 takes one; with an empty buffer
    // even a good call would fail.
    RPC_STATUS callStatus(const platform::RpcInterfaceId& interfaceId, unsigned operation,
                          platform::RpcBuffer arguments = oneInt32(0))
    {
        return statusOf([&] { platform::rpcCall(binding, interfaceId, operation, std::move(arguments)); });
    }

    RPC_BINDING_HANDLE binding = nullptr;
};

}

TEST_F(RpcCall, OperationReceivesTheArgumentsAndReturnsItsResults)
{
    registerCalculator();
    auto results = platform::rpcCall(binding, calculator, 0, oneInt32(-42));
    EXPECT_EQ(results.takeInt32(), -41);
    // Nothing may be left over after the single integer was taken.
    EXPECT_EQ(results.unreadSize(), 0u);
}

TEST_F(RpcCall, ServerIsUnavailableWhenNoEndpointServesTheInterface)
{
    EXPECT_EQ(callStatus(calculator, 0), RPC_S_SERVER_UNAVAILABLE);
    registerCalculator();
    struct Case {
        const char* what;
        platform::RpcInterfaceId requested;
        RPC_STATUS expected;
    };
    // A request is served when the major version is equal and its minor version is not above the
    // registered one: 2.0 and 2.1 are served by 2.1, while 2.2 and 1.1 are not. The case of the
    // letters in the uuid does not matter.
    const Case cases[] = {
        {"same version", calculator, RPC_S_OK},
        {"uuid in upper case", {"6D4F3A10-0000-4000-8000-00000000C0DE", 2, 1}, RPC_S_OK},
        {"older minor version", {calculator.uuid, 2, 0}, RPC_S_OK},
        {"newer minor version", {calculator.uuid, 2, 2}, RPC_S_SERVER_UNAVAILABLE},
        {"other major version", {calculator.uuid, 1, 1}, RPC_S_SERVER_UNAVAILABLE},
        {"other interface", {"6d4f3a10-0000-4000-8000-00000000c0df", 2, 1}, RPC_S_SERVER_UNAVAILABLE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(callStatus(c.requested, 0), c.expected) << c.what;
}

TEST_F(RpcCall, FailuresReachTheCallerWithTheirStatus)
{
    registerCalculator();
    // Number 1 lies in a gap of the table. After it come a status passed on unchanged, a foreign
    // exception reported as a failed call, and an empty buffer from which operation 0 cannot take
    // its integer.
    EXPECT_EQ(callStatus(calculator, 1), RPC_S_PROCNUM_OUT_OF_RANGE);
    EXPECT_EQ(callStatus(calculator, 3), RPC_S_CALL_FAILED + 100);
    EXPECT_EQ(callStatus(calculator, 4), RPC_S_CALL_FAILED);
    EXPECT_EQ(callStatus(calculator, 0, platform::RpcBuffer{}), RPC_X_BAD_STUB_DATA);
}

TEST_F(RpcCall, OtherEndpointsAndDeadBindingsDoNotReachTheServer)
{
    registerCalculator();
    RPC_BINDING_HANDLE elsewhere = nullptr;
    ASSERT_EQ(
        RpcBindingFromStringBindingA(reinterpret_cast<RPC_CSTR>(const_cast<char*>("ncalrpc:[Other]")), &elsewhere),
        RPC_S_OK);
    EXPECT_EQ(statusOf([&] { platform::rpcCall(elsewhere, calculator, 0, oneInt32(0)); }), RPC_S_SERVER_UNAVAILABLE);
    // RpcBindingFree sets the variable it is given to null, so a copy is needed to call with the
    // old handle value.
    RPC_BINDING_HANDLE dead = elsewhere;
    RpcBindingFree(&elsewhere);
    EXPECT_EQ(statusOf([&] { platform::rpcCall(dead, calculator, 0, oneInt32(0)); }), RPC_S_INVALID_BINDING);
    EXPECT_EQ(statusOf([&] { platform::rpcCall(nullptr, calculator, 0, oneInt32(0)); }), RPC_S_INVALID_BINDING);
}

TEST_F(RpcCall, RegistrationIsCheckedAndCanBeUndone)
{
    registerCalculator();
    // Version 2.5 is refused although 2.1 is registered: an endpoint holds one entry for the same
    // uuid and major version.
    EXPECT_EQ(platform::rpcRegisterInterface("Calculator", {calculator.uuid, 2, 5}, {}), RPC_S_ALREADY_REGISTERED);
    EXPECT_EQ(platform::rpcRegisterInterface("", calculator, {}), RPC_S_INVALID_ENDPOINT_FORMAT);
    EXPECT_EQ(platform::rpcRegisterInterface("Calculator", {"6d4f3a10", 1, 0}, {}), RPC_S_INVALID_STRING_UUID);
    // Unregistering needs the exact version. A call asking for 2.0 would be served by 2.1, but 2.0
    // cannot be used to remove it.
    EXPECT_EQ(platform::rpcUnregisterInterface("Calculator", {calculator.uuid, 2, 0}), RPC_S_UNKNOWN_IF);
    EXPECT_EQ(platform::rpcUnregisterInterface("Other", calculator), RPC_S_UNKNOWN_IF);

    // Succeeds only because the refused attempts above left the registration untouched.
    EXPECT_EQ(platform::rpcUnregisterInterface("Calculator", calculator), RPC_S_OK);
    EXPECT_EQ(callStatus(calculator, 0), RPC_S_SERVER_UNAVAILABLE);
    EXPECT_EQ(platform::rpcUnregisterInterface("Calculator", calculator), RPC_S_UNKNOWN_IF);
}

// The operation removes the table it was called from. The call must still finish and deliver its
// 7, so the running operation may not depend on the registration staying in place.
TEST_F(RpcCall, OperationMayUnregisterItsOwnInterface)
{
    platform::RpcOperationTable operations;
    operations[0] = [](platform::RpcBuffer&) {
        EXPECT_EQ(platform::rpcUnregisterInterface("Calculator", calculator), RPC_S_OK);
        return oneInt32(7);
    };
    ASSERT_EQ(platform::rpcRegisterInterface("Calculator", calculator, std::move(operations)), RPC_S_OK);
    EXPECT_EQ(platform::rpcCall(binding, calculator, 0, {}).takeInt32(), 7);
    EXPECT_EQ(callStatus(calculator, 0), RPC_S_SERVER_UNAVAILABLE);
}
