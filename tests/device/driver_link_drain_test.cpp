/*
 * Checks how the link hands queued driver messages to its callbacks. The substitute driver posts
 * to the link's hidden window, and pumping lets the window procedure decode them. While it handles
 * one message, the link also takes out the motion messages waiting behind it and reports just the
 * newest. Button messages are not merged in this way: each gives its own callback, so a motion can
 * overtake a button message that was posted before it.
 */
#include "desktop/driver/SubstituteDriver.h"
#include "device/DriverLink.h"

#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using Mode = desktop::SubstituteDriver::Mode;
using Values = std::array<int, 6>;

namespace {

// What the callbacks saw, in order, as "motion x y z a b c" and "button n pressed".
class DriverLinkDrain : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::resetDesktop();
        driver = std::make_unique<desktop::SubstituteDriver>(Mode::Present);
        // The driver has to exist already, because start fails when it finds no driver window or
        // no answering service.
        ASSERT_TRUE(link.start());
        // The focus command from start is only queued. Until it is pumped, the driver has no event
        // window and its posts would fail.
        platform::pumpMessages();
        ASSERT_EQ(driver->eventWindow(), link.hiddenWindow());
        link.setMotionCallback([this](int x, int y, int z, int a, int b, int c) {
            seen.push_back("motion " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + " " +
                           std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
        });
        link.setButtonCallback([this](int button, int pressed) {
            seen.push_back("button " + std::to_string(button) + " " + std::to_string(pressed));
        });
    }

    // Declared before the link so that it is destroyed after it, and the link still has a driver
    // while it is torn down.
    std::unique_ptr<desktop::SubstituteDriver> driver;
    DriverLink link;
    std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

}

TEST_F(DriverLinkDrain, QueuedMotionGivesOneCallbackWithTheNewestValues)
{
    ASSERT_TRUE(driver->postMotion({1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(driver->postMotion({-10, 20, -30, 40, -50, 60}));
    ASSERT_TRUE(driver->postMotion({1023, -1024, 511, -1024, 1023, -512}));
    platform::pumpMessages();
    // Values replace each other and are not added up: a sum would give x as 1 - 10 + 1023 = 1014.
    EXPECT_EQ(seen, (Seen{"motion 1023 -1024 511 -1024 1023 -512"}));

    ASSERT_TRUE(driver->postMotion({0, 0, 7, 0, 0, 0}));
    platform::pumpMessages();
    EXPECT_EQ(seen.back(), "motion 0 0 7 0 0 0") << "motion after the drain is delivered afresh";
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(DriverLinkDrain, ALongBurstIsDeliveredOnce)
{
    ASSERT_TRUE(driver->postMotion({0, 100, 0, 0, 0, 0}, 10000));
    // Differs from the 10000 before it in both y and c, so a leftover 100 would show in the
    // result.
    ASSERT_TRUE(driver->postMotion({0, 0, 0, 0, 0, -100}));
    platform::pumpMessages();
    EXPECT_EQ(seen, (Seen{"motion 0 0 0 0 0 -100"}));
}

TEST_F(DriverLinkDrain, ButtonIsReportedBeforeTheMotionDrainedBehindIt)
{
    // The button was first in the queue, so its callback comes before the drain. The drain then
    // skips x = 5 and reports 6.
    ASSERT_TRUE(driver->postButton(2, true));
    ASSERT_TRUE(driver->postMotion({5, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(driver->postMotion({6, 0, 0, 0, 0, 0}));
    platform::pumpMessages();
    EXPECT_EQ(seen, (Seen{"button 2 1", "motion 6 0 0 0 0 0"}));
}

TEST_F(DriverLinkDrain, EachButtonMessageComesInItsOwnCall)
{
    ASSERT_TRUE(driver->postButton(1, true));
    ASSERT_TRUE(driver->postMotion({0, 1, 0, 0, 0, 0}));
    ASSERT_TRUE(driver->postButton(1, false));
    ASSERT_TRUE(driver->postMotion({0, 2, 0, 0, 0, 0}));
    platform::pumpMessages();
    // The first call drains both motions, so the release reaches the callback after them.
    EXPECT_EQ(seen, (Seen{"button 1 1", "motion 0 2 0 0 0 0", "button 1 0"}));
}

TEST_F(DriverLinkDrain, AnUnrelatedMessageDrainsQueuedMotion)
{
    // Read as motion, 0x7FF in both parameters would give -1 for x and a. The single expected line
    // shows that the message only sets off the drain, and that the second one finds nothing left
    // to report.
    ASSERT_TRUE(PostMessageA(link.hiddenWindow(), WM_USER + 5, 0x7FF, 0x7FF));
    ASSERT_TRUE(driver->postMotion({1, 1, 1, 1, 1, 1}, 3));
    ASSERT_TRUE(driver->postMotion({2, 2, 2, 2, 2, 2}));
    ASSERT_TRUE(PostMessageA(link.hiddenWindow(), WM_USER + 5, 0, 0));
    platform::pumpMessages();
    EXPECT_EQ(seen, (Seen{"motion 2 2 2 2 2 2"}));
}

TEST_F(DriverLinkDrain, EventsWithoutCallbacksAreDecodedAndDropped)
{
    link.setMotionCallback(nullptr);
    link.setButtonCallback(nullptr);
    ASSERT_TRUE(driver->postButton(3, true));
    ASSERT_TRUE(driver->postMotion({9, 9, 9, 9, 9, 9}));
    platform::pumpMessages();
    MSG leftover{};
    // With no window given, the check covers any message of this thread, so it shows that the
    // events were removed and not left waiting for a callback.
    EXPECT_FALSE(PeekMessageA(&leftover, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(seen.empty());
}

TEST_F(DriverLinkDrain, AfterCloseMessagesOnlyReachTheDefaultProcedure)
{
    ASSERT_TRUE(link.close());
    // The hidden window outlives the close, so posting still succeeds. The messages are posted
    // directly because the close aims the driver back at its own window.
    ASSERT_TRUE(PostMessageA(link.hiddenWindow(), RegisterWindowMessageA("MotionEvent"), 1, 0));
    ASSERT_TRUE(PostMessageA(link.hiddenWindow(), RegisterWindowMessageA("ButtonPressEvent"), 1, 0));
    platform::pumpMessages();
    EXPECT_TRUE(seen.empty());
}
