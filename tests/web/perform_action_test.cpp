// Actions from the page performed on the user-interface thread: they act through the user-input API
// as a person would, and only on what a person could reach.

#include "web/actions/UserAction.h"

#include "desktop/apps/PostedMessageStandIns.h"
#include "desktop/apps/RunningStandIns.h"
#include "desktop/driver/SubstituteDriver.h"
#include "platform/controls/Controls.h"
#include "platform/window/Window.h"
#include "web/live/LiveDesktop.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace web;
using Kind = UserAction::Kind;

LRESULT CALLBACK countClicks(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        SetWindowLongPtrA(window, GWLP_USERDATA, GetWindowLongPtrA(window, GWLP_USERDATA) + 1);
    return DefWindowProcA(window, message, wParam, lParam);
}

std::uint32_t value(HWND window) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)); }

class PerformActionTest : public ::testing::Test {
protected:
    PerformActionTest()
    {
        desktop::addPostedMessageStandIns(catalog);
        InitCommonControls();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = countClicks;
        windowClass.lpszClassName = "ActionTestWindow";
        RegisterClassA(&windowClass);
    }
    ~PerformActionTest() override
    {
        standIns.stop("gsview");
        platform::resetDesktop();
    }

    bool perform(Kind kind, HWND window = nullptr, std::string name = {})
    {
        UserAction action;
        action.kind = kind;
        action.window = value(window);
        action.name = std::move(name);
        return performUserAction(action, targets);
    }

    desktop::StandInCatalog catalog;
    desktop::Trace trace;
    desktop::RunningStandIns standIns{catalog, trace};
    desktop::SubstituteDriver driver{desktop::SubstituteDriver::Mode::Absent};
    SnapshotBoard board;
    DesktopReader reader{catalog, standIns, nullptr, nullptr, std::filesystem::temp_directory_path(), board};
    LiveDesktop live{driver, trace, reader, board};
    ActionTargets targets{standIns, live};
};

TEST_F(PerformActionTest, OnlyShownWindowsCanBeBroughtToTheFront)
{
    const HWND shown = CreateWindowExA(0, "ActionTestWindow", "Shown", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                       nullptr, nullptr, nullptr, nullptr);
    const HWND hidden = CreateWindowExA(0, "ActionTestWindow", "Hidden", WS_POPUP, 0, 0, 100, 100, nullptr,
                                        nullptr, nullptr, nullptr);
    EXPECT_FALSE(perform(Kind::Activate, hidden));
    EXPECT_NE(GetForegroundWindow(), hidden);
    EXPECT_TRUE(perform(Kind::Activate, shown));
    EXPECT_EQ(GetForegroundWindow(), shown);
    EXPECT_FALSE(perform(Kind::Activate, reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7FFFFFF0))));
}

TEST_F(PerformActionTest, ClicksGoThroughTheUserInputApi)
{
    const HWND window = CreateWindowExA(0, "ActionTestWindow", "Dialog", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                        nullptr, nullptr, nullptr, nullptr);
    const HWND button = CreateWindowExA(0, "Button", "Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 50, 20,
                                        window, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    const HWND disabled = CreateWindowExA(0, "Button", "No", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON,
                                          70, 10, 50, 20, window, reinterpret_cast<HMENU>(8), nullptr, nullptr);
    EXPECT_TRUE(perform(Kind::Click, button));
    EXPECT_FALSE(perform(Kind::Click, disabled)) << "a disabled button takes no click";
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 1);
    DestroyWindow(window);
}

TEST_F(PerformActionTest, StartedStandInsComeToTheFrontAndStop)
{
    EXPECT_TRUE(perform(Kind::Start, nullptr, "gsview"));
    ASSERT_NE(standIns.find("gsview"), nullptr);
    EXPECT_EQ(GetForegroundWindow(), standIns.find("gsview")->mainWindow());
    EXPECT_FALSE(perform(Kind::Start, nullptr, "gsview")) << "one instance at a time";
    EXPECT_FALSE(perform(Kind::Start, nullptr, "calculator"));
    EXPECT_TRUE(perform(Kind::Stop, nullptr, "gsview"));
    EXPECT_EQ(standIns.find("gsview"), nullptr);
    EXPECT_FALSE(perform(Kind::Stop, nullptr, "gsview"));
}

}  // namespace
