/*
 * Exercises the substitute driver from the program's side: its window, its RPC service and the
 * messages it posts. The mode given at construction decides which of the window and the service
 * exist. A focus command posted to the driver's window names the window that receives events, and
 * until one has been handled nothing can be posted. The fixture supplies such a target and reads
 * its queue without dispatching, so message order and parameters can be compared exactly.
 */
#include "desktop/driver/SubstituteDriver.h"
#include "drivers/contract/MotionPacket.h"

#include "platform/rpc/Endpoints.h"
#include "platform/rpc/RpcException.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Mode = desktop::SubstituteDriver::Mode;

namespace {

const platform::RpcInterfaceId driverInterface{"59147ae0-7eae-11d3-b7f8-0800690f904a", 1, 0};
// Goes in wParam of a "CommandEvent" message, with the event window in lParam; the driver ignores
// the neighbouring value.
constexpr WPARAM focusCommand = 27695;

// Calls operation 1 as the program does; the status it fails with, or RPC_S_OK and the answer.
RPC_STATUS callOperation1(std::int32_t& answer)
{
    RPC_BINDING_HANDLE binding = nullptr;
    RpcBindingFromStringBindingA(reinterpret_cast<RPC_CSTR>(const_cast<char*>("ncalrpc:[Pelvane3DController]")),
                                 &binding);
    RPC_STATUS status = RPC_S_OK;
    try {
        // Reading the reply is inside the try as well, so an RpcException from the call or from
        // the reply becomes a status and the binding is still freed below.
        answer = platform::rpcCall(binding, driverInterface, 1, {}).takeInt32();
    } catch (const platform::RpcException& failure) {
        status = failure.status();
    }
    RpcBindingFree(&binding);
    return status;
}

class SubstituteDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, since it would otherwise clear away the class and window set up below.
        platform::resetDesktop();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = "EventTarget";
        RegisterClassA(&windowClass);
        target = CreateWindowExA(0, "EventTarget", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(target, nullptr);
    }

    // Posts the command and pumps, so the driver has already taken the new event window when this
    // returns.
    void sendFocusCommand(const desktop::SubstituteDriver& driver, WPARAM command, HWND window)
    {
        ASSERT_TRUE(PostMessageA(driver.window(), RegisterWindowMessageA("CommandEvent"), command,
                                 reinterpret_cast<LPARAM>(window)));
        platform::pumpMessages();
    }

    // Takes out every message queued for the target, without dispatching it.
    std::vector<MSG> queuedForTarget()
    {
        std::vector<MSG> messages;
        MSG message{};
        while (PeekMessageA(&message, target, 0, 0, PM_REMOVE))
            messages.push_back(message);
        return messages;
    }

    HWND target = nullptr;
};

}

TEST_F(SubstituteDriverTest, ModesDecideWindowAndService)
{
    // Whether the mode gives a driver window, and the status that operation 1 must end with.
    struct Case {
        Mode mode;
        bool window;
        RPC_STATUS operation1;
    };
    // A failing service and a missing one both keep the window and differ only in status. The
    // missing one gives the same status as having no driver at all.
    for (const auto& c : {Case{Mode::Present, true, RPC_S_OK}, Case{Mode::Absent, false, RPC_S_SERVER_UNAVAILABLE},
                          Case{Mode::ServiceFailing, true, RPC_S_CALL_FAILED},
                          Case{Mode::ServiceMissing, true, RPC_S_SERVER_UNAVAILABLE}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        {
            // Lives in an inner block so that it is destroyed before the last two checks, which
            // look for anything it left behind.
            desktop::SubstituteDriver driver(c.mode);
            HWND found = FindWindowA("PELVANE_3D_CONTROLLER", nullptr);
            // Holds for the absent mode too, where both sides are null.
            EXPECT_EQ(found, driver.window());
            EXPECT_EQ(found != nullptr, c.window);
            std::int32_t answer = 0;
            EXPECT_EQ(callOperation1(answer), c.operation1);
            if (c.operation1 == RPC_S_OK) {
                EXPECT_EQ(answer, 1);
            }
        }
        std::int32_t answer = 0;
        EXPECT_EQ(FindWindowA("PELVANE_3D_CONTROLLER", nullptr), nullptr) << "gone with the driver";
        EXPECT_EQ(callOperation1(answer), RPC_S_SERVER_UNAVAILABLE) << "gone with the driver";
    }
}

TEST_F(SubstituteDriverTest, OnlyTheFocusCommandNamesTheEventWindow)
{
    desktop::SubstituteDriver driver(Mode::Present);
    EXPECT_FALSE(driver.postMotion({1, 0, 0, 0, 0, 0})) << "nowhere to post yet";

    // A command one number off must neither set the window nor be counted, which is why the count
    // below is 1 after two messages.
    sendFocusCommand(driver, focusCommand + 1, target);
    EXPECT_EQ(driver.eventWindow(), nullptr);
    sendFocusCommand(driver, focusCommand, target);
    EXPECT_EQ(driver.eventWindow(), target);
    EXPECT_EQ(driver.focusCommandsReceived(), 1u);
}

TEST_F(SubstituteDriverTest, PostsMotionAndButtonsInTheWireFormat)
{
    desktop::SubstituteDriver driver(Mode::Present);
    sendFocusCommand(driver, focusCommand, target);
    // Mixes field limits (1023, -512, 511) with small negatives, whose sign bits would spill into
    // neighbouring fields if they were not masked.
    const std::array<int, 6> values{-1, 1023, -512, 3, -3, 511};
    const auto packet = drivers::packMotion(values);

    ASSERT_TRUE(driver.postButton(4, true));
    // The second argument is a repeat count: one press, three motions and one release make the
    // five messages expected below.
    ASSERT_TRUE(driver.postMotion(values, 3));
    ASSERT_TRUE(driver.postButton(4, false));
    auto messages = queuedForTarget();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].message, RegisterWindowMessageA("ButtonPressEvent"));
    EXPECT_EQ(messages[0].wParam, 4u);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(messages[i].message, RegisterWindowMessageA("MotionEvent"));
        // The expected parameters come from packMotion itself, so this shows that the driver posts
        // that packing unchanged, not that the packing is right.
        EXPECT_EQ(messages[i].wParam, packet.wParam);
        EXPECT_EQ(messages[i].lParam, packet.lParam);
    }
    EXPECT_EQ(messages[4].message, RegisterWindowMessageA("ButtonReleaseEvent"));
    EXPECT_EQ(messages[4].wParam, 4u);
}

TEST_F(SubstituteDriverTest, PostingToAWindowThatIsGoneFails)
{
    desktop::SubstituteDriver driver(Mode::Present);
    sendFocusCommand(driver, focusCommand, target);
    // The driver was aimed at this window by a handled focus command, so the failures below come
    // from the window being gone and not from a missing target.
    ASSERT_TRUE(DestroyWindow(target));
    EXPECT_FALSE(driver.postMotion({0, 0, 0, 0, 0, 1}));
    EXPECT_FALSE(driver.postButton(1, true));
}
