/*
 * Drives buttons and an edit field through window messages and simulated clicks, then checks their
 * state and what the parent window was told. The fixture supplies the parent, creates child
 * controls from a class, style and id, and records what the parent receives. commands() gives the
 * recorded WM_COMMAND messages as pairs of control id and notification code, and it accumulates
 * over a test. A test can also set parentRecorder.react to look at things while a message is being
 * delivered.
 */
#include "ControlsFixture.h"

#include "platform/input/ControlInput.h"

namespace {

class ButtonTest : public ControlsTest {};

TEST_F(ButtonTest, ClickingAPushButtonSendsBnClicked)
{
    HWND button = control(WC_BUTTONA, BS_PUSHBUTTON, 1022, ">");
    ASSERT_TRUE(platform::user::click(button));
    EXPECT_EQ(commands(), (std::vector<std::pair<int, int>>{{1022, BN_CLICKED}}));
    EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // This form finds the button by its id within the parent. The command list now holds both
    // clicks.
    EXPECT_TRUE(platform::user::click(parent, 1022));
    EXPECT_EQ(commands().size(), 2u);
}

TEST_F(ButtonTest, DisabledButtonsAndButtonsOfADisabledWindowIgnoreClicks)
{
    HWND button = control(WC_BUTTONA, BS_PUSHBUTTON, 1022, ">");
    EnableWindow(button, FALSE);
    EXPECT_FALSE(platform::user::click(button));
    EnableWindow(button, TRUE);
    // The button itself is enabled again here, so the refusal comes from its parent alone.
    EnableWindow(parent, FALSE);
    EXPECT_FALSE(platform::user::click(button));
    // Even a click that reaches a disabled button directly does nothing.
    EnableWindow(parent, TRUE);
    EnableWindow(button, FALSE);
    SendMessageA(button, WM_LBUTTONDOWN, 1, 0);
    SendMessageA(button, WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(commands().empty());
    // No child has this id, so there is nothing to click.
    EXPECT_FALSE(platform::user::click(parent, 4711));
}

TEST_F(ButtonTest, AutomaticCheckBoxTogglesBeforeItNotifies)
{
    HWND check = control(WC_BUTTONA, BS_AUTOCHECKBOX, 1035, "Swap axis sign");
    // Filled from inside the notification, because after the click returns it could no longer be
    // told whether the toggle or the message came first.
    std::vector<LRESULT> checkWhenNotified;
    parentRecorder.react = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND)
            checkWhenNotified.push_back(SendMessageA(check, BM_GETCHECK, 0, 0));
        return std::nullopt;
    };
    ASSERT_TRUE(platform::user::click(check));
    ASSERT_TRUE(platform::user::click(check));
    EXPECT_EQ(checkWhenNotified, (std::vector<LRESULT>{BST_CHECKED, BST_UNCHECKED}));
    EXPECT_EQ(commands(), (std::vector<std::pair<int, int>>{{1035, BN_CLICKED}, {1035, BN_CLICKED}}));
}

TEST_F(ButtonTest, SettingTheCheckNotifiesNobodyAndTickingClicksOnlyWhenNeeded)
{
    HWND check = control(WC_BUTTONA, BS_AUTOCHECKBOX, 1035, "Swap axis sign");
    SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(commands().empty());

    // The box is ticked already, so the helper succeeds without a click and no command is sent.
    // Unticking it below needs one click, hence exactly one command.
    EXPECT_TRUE(platform::user::tickCheckBox(check, true));
    EXPECT_TRUE(commands().empty());
    EXPECT_TRUE(platform::user::tickCheckBox(check, false));
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(commands().size(), 1u);

    HWND push = control(WC_BUTTONA, BS_PUSHBUTTON, 1, "OK");
    EXPECT_FALSE(platform::user::tickCheckBox(push, true));
    // A push button has no check state to keep, so the message leaves it unchecked.
    SendMessageA(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(ButtonTest, OwnerDrawnButtonsAskTheirParentToDraw)
{
    // Holds copies, since the structure behind lParam belongs to the sender and is valid only
    // while the message is handled.
    std::vector<DRAWITEMSTRUCT> requests;
    parentRecorder.react = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_DRAWITEM)
            requests.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return std::nullopt;
    };
    HWND label = control(WC_BUTTONA, BS_OWNERDRAW | WS_DISABLED, 1040, "X Axis", 75, 23);
    // The draw request comes with painting, which waits until the messages are pumped.
    platform::pumpMessages();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(requests[0].CtlID, 1040u);
    EXPECT_EQ(requests[0].hwndItem, label);
    EXPECT_EQ(requests[0].itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_TRUE(requests[0].itemState & ODS_DISABLED);
    EXPECT_EQ(requests[0].rcItem.right, 75);
    EXPECT_EQ(requests[0].rcItem.bottom, 23);
    EXPECT_NE(requests[0].hDC, nullptr);
}

TEST_F(ButtonTest, EditFieldsBecomeReadOnlyAndBack)
{
    HWND edit = control(WC_EDITA, WS_BORDER, 1020, "50 %");
    EXPECT_EQ(GetWindowLongPtrA(edit, GWL_STYLE) & ES_READONLY, 0);
    EXPECT_TRUE(SendMessageA(edit, EM_SETREADONLY, TRUE, 0));
    // The read-only state lives in the ES_READONLY style bit, so it can be read back from the
    // window style.
    EXPECT_NE(GetWindowLongPtrA(edit, GWL_STYLE) & ES_READONLY, 0);
    SendMessageA(edit, EM_SETREADONLY, FALSE, 0);
    EXPECT_EQ(GetWindowLongPtrA(edit, GWL_STYLE) & ES_READONLY, 0);
    char text[16] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "50 %");
}

}  // namespace
