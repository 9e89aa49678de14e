/*
 * Checks the client side of the driver's RPC call and the presence check built on it. A test
 * registers a local server for operation 1 and calls through a binding made in SetUp. The stub
 * reports failure by throwing, which the fixture turns into a status, while the presence check
 * gives a plain number. TearDown resets the platform so that no server stays registered for the
 * next test.
 */
#include "device/DriverPresenceCheck.h"
#include "device/DriverRpcStub.h"
#include "platform/window/Window.h"

#include "platform/rpc/Endpoints.h"
#include "platform/rpc/RpcException.h"

#include <gtest/gtest.h>

namespace {

class DriverRpcStub : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto text = reinterpret_cast<RPC_CSTR>(const_cast<char*>("ncalrpc:[Pelvane3DController]"));
        // Making the binding needs no server; a missing one shows only when a call is made.
        ASSERT_EQ(RpcBindingFromStringBindingA(text, &binding), RPC_S_OK);
    }

    void TearDown() override { platform::resetDesktop(); }

    void serveOperation1(platform::RpcOperation operation)
    {
        ASSERT_EQ(
            platform::rpcRegisterInterface("Pelvane3DController", driverRpcInterface, {{1, std::move(operation)}}),
            RPC_S_OK);
    }

    // Gives RPC_S_OK when the query returns normally, or else the status carried by the exception.
    RPC_STATUS statusOfQuery(std::int32_t* answer)
    {
        try {
            queryDriverPresence(binding, answer);
        } catch (const platform::RpcException& failure) {
            return failure.status();
        }
        return RPC_S_OK;
    }

    RPC_BINDING_HANDLE binding = nullptr;
};

// Builds a reply holding exactly the one integer that the stub reads.
platform::RpcBuffer answering(std::int32_t value)
{
    platform::RpcBuffer results;
    results.putInt32(value);
    return results;
}

}

TEST_F(DriverRpcStub, Operation1ReturnsTheServersInteger)
{
    bool called = false;
    serveOperation1([&](platform::RpcBuffer&) {
        called = true;
        return answering(-77);
    });
    std::int32_t answer = 0;
    EXPECT_EQ(statusOfQuery(&answer), RPC_S_OK);
    EXPECT_TRUE(called);
    EXPECT_EQ(answer, -77);
}

TEST_F(DriverRpcStub, NullOutPointerRaisesBeforeAnythingIsSent)
{
    bool called = false;
    serveOperation1([&](platform::RpcBuffer&) {
        called = true;
        return answering(1);
    });
    EXPECT_EQ(statusOfQuery(nullptr), RPC_X_NULL_REF_POINTER);
    // The server is ready and would have answered, so the untouched flag shows that the pointer is
    // checked before the call.
    EXPECT_FALSE(called);
}

TEST_F(DriverRpcStub, FailedCallsRaiseTheirStatus)
{
    std::int32_t answer = 0;
    // Must run before the registration below, while nobody serves the interface.
    EXPECT_EQ(statusOfQuery(&answer), RPC_S_SERVER_UNAVAILABLE);
    serveOperation1([](platform::RpcBuffer&) { return platform::RpcBuffer{}; });
    EXPECT_EQ(statusOfQuery(&answer), RPC_X_BAD_STUB_DATA) << "a reply without the integer";
}

TEST_F(DriverRpcStub, PresenceCheckGivesZeroOnlyWhenOperation1Answers)
{
    DriverPresenceCheck check;
    EXPECT_EQ(check.run(), 5) << "no service";
    serveOperation1(
        [](platform::RpcBuffer&) -> platform::RpcBuffer { throw platform::RpcException(RPC_S_CALL_FAILED); });
    EXPECT_EQ(check.run(), 5) << "failing service";
    // Takes the failing operation away so that the answering one can be registered in its place.
    platform::rpcUnregisterInterface("Pelvane3DController", driverRpcInterface);
    serveOperation1([](platform::RpcBuffer&) { return answering(1); });
    EXPECT_EQ(check.run(), 0);
}
