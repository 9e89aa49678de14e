/*
 * Checks how the link connects to the driver, re-aims it and lets it go. Starting creates a hidden
 * window, fills a link record and posts a focus command that aims the driver at that window; it
 * succeeds only if the driver's service answers too. Focus requests and closing work through the
 * same posted command, so a test has to pump before it looks at the driver's side. The record
 * exists only between a successful start and the close.
 */
#include "desktop/driver/SubstituteDriver.h"
#include "device/DriverLink.h"

#include "platform/dialog/MessageBox.h"
#include "platform/input/UserInput.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Mode = desktop::SubstituteDriver::Mode;

namespace {

class DriverLinkStart : public ::testing::Test {
protected:
    void SetUp() override { platform::resetDesktop(); }
};

// Gives a window that does not belong to the link, for aiming the driver elsewhere.
HWND plainWindow()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "Plain";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, "Plain", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

// The buffer starts zeroed, so a failed lookup gives an empty name.
std::string classOf(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

}

TEST_F(DriverLinkStart, WithTheDriverPresentTheLinkAimsItAtTheHiddenWindow)
{
    desktop::SubstituteDriver driver(Mode::Present);
    DriverLink link;
    ASSERT_TRUE(link.start());

    HWND hidden = link.hiddenWindow();
    EXPECT_EQ(classOf(hidden), "WGLPelvane Interface 1.2");
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hidden, GWL_STYLE)), 0xCF0000u);
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_EQ(GetWindowTextLengthA(hidden), 0);

    ASSERT_NE(link.link(), nullptr);
    const DeviceLink& record = *link.link();
    EXPECT_EQ(record.targetWindow, hidden);
    EXPECT_EQ(record.driverWindow, driver.window());
    // Registering the same name again returns the same number, which is how the link and the
    // driver agree on messages without sharing constants.
    EXPECT_EQ(record.motionMessage, RegisterWindowMessageA("MotionEvent"));
    EXPECT_EQ(record.buttonPressMessage, RegisterWindowMessageA("ButtonPressEvent"));
    EXPECT_EQ(record.buttonReleaseMessage, RegisterWindowMessageA("ButtonReleaseEvent"));
    EXPECT_EQ(record.commandMessage, RegisterWindowMessageA("CommandEvent"));

    platform::pumpMessages();
    EXPECT_EQ(driver.focusCommandsReceived(), 1u);
    EXPECT_EQ(driver.eventWindow(), hidden);
    EXPECT_TRUE(platform::messageBoxLog().empty());
}

TEST_F(DriverLinkStart, PresenceCheckOutcomes)
{
    // Whether start succeeds, and whether it shows a warning box. A missing driver window fails
    // silently; the box comes up only when the window is there but the service does not answer.
    struct Case {
        Mode mode;
        bool started;
        bool warned;
    };
    for (const auto& c : {Case{Mode::Present, true, false}, Case{Mode::Absent, false, false},
                          Case{Mode::ServiceFailing, false, true}, Case{Mode::ServiceMissing, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each round needs a fresh desktop: the message box log is counted below, and a window
        // class left by an earlier link would make the next start fail.
        platform::resetDesktop();
        desktop::SubstituteDriver driver(c.mode);
        // The answer has to be arranged beforehand, because start does not return while the box is
        // open.
        if (c.warned)
            platform::user::schedule([] { EXPECT_TRUE(platform::user::answerMessageBox(IDOK)); });
        DriverLink link;
        EXPECT_EQ(link.start(), c.started);
        EXPECT_EQ(link.link() != nullptr, c.started);

        auto boxes = platform::messageBoxLog();
        ASSERT_EQ(boxes.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(boxes[0].text, "Can't find 3d input device.");
            EXPECT_EQ(boxes[0].caption, "Quality Proof Failed");
            EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONWARNING | MB_OK));
            EXPECT_EQ(boxes[0].owner, nullptr);
            EXPECT_EQ(boxes[0].answer, IDOK);
            // Connected, then closed: the driver is finally pointed at its own window.
            platform::pumpMessages();
            EXPECT_EQ(driver.focusCommandsReceived(), 2u);
            EXPECT_EQ(driver.eventWindow(), driver.window());
        }
    }
}

TEST_F(DriverLinkStart, FocusRequestWithoutALinkPostsNothing)
{
    desktop::SubstituteDriver driver(Mode::Present);
    DriverLink link;
    // The driver is running, so the refusal comes from the link never having been started.
    EXPECT_FALSE(link.focusRequest(driver.window()));
    EXPECT_FALSE(link.close());
    platform::pumpMessages();
    EXPECT_EQ(driver.focusCommandsReceived(), 0u);
}

TEST_F(DriverLinkStart, FocusRequestFindsTheDriverWindowAfreshEachTime)
{
    auto driver = std::make_unique<desktop::SubstituteDriver>(Mode::Present);
    DriverLink link;
    ASSERT_TRUE(link.start());
    HWND elsewhere = plainWindow();
    ASSERT_NE(elsewhere, nullptr);

    EXPECT_TRUE(link.focusRequest(elsewhere));
    platform::pumpMessages();
    EXPECT_EQ(driver->eventWindow(), elsewhere);
    // A focus request changes the record as well as the driver, so the two agree once the message
    // is handled.
    EXPECT_EQ(link.link()->targetWindow, elsewhere);

    driver.reset();
    EXPECT_FALSE(link.focusRequest(link.hiddenWindow())) << "the driver window is gone";
    // The record takes the new target even though the request failed for want of a driver window.
    EXPECT_EQ(link.link()->targetWindow, link.hiddenWindow());

    // The new driver has its own window. The request reaches it without another start, which a
    // handle remembered from the first driver could not do.
    desktop::SubstituteDriver restarted(Mode::Present);
    EXPECT_TRUE(link.focusRequest(link.hiddenWindow()));
    platform::pumpMessages();
    EXPECT_EQ(restarted.eventWindow(), link.hiddenWindow());
}

TEST_F(DriverLinkStart, CloseHandsTheDriverBackToItselfAndForgetsTheConnection)
{
    desktop::SubstituteDriver driver(Mode::Present);
    DriverLink link;
    ASSERT_TRUE(link.start());
    EXPECT_TRUE(link.close());
    EXPECT_EQ(link.link(), nullptr);
    platform::pumpMessages();
    EXPECT_EQ(driver.eventWindow(), driver.window());
    // The hidden window is still there after the close, but without a connection both a focus
    // request and a second close are refused.
    EXPECT_FALSE(link.focusRequest(link.hiddenWindow()));
    EXPECT_FALSE(link.close());
}

TEST_F(DriverLinkStart, ASecondLinkCannotRegisterTheWindowClassAgain)
{
    desktop::SubstituteDriver driver(Mode::Present);
    DriverLink first;
    ASSERT_TRUE(first.start());
    DriverLink second;
    // The first link still holds the class name, so the second start fails before it has a window.
    EXPECT_FALSE(second.start());
    EXPECT_EQ(second.hiddenWindow(), nullptr);
}
