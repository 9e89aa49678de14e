/*
 * Builds dialogs from in-memory templates and checks how they are created, operated and ended. A
 * shared dialog procedure writes what it receives into a Seen object, whose address travels in the
 * init parameter and is then kept in the dialog's DWLP_USER slot. Modal tests schedule the user's
 * part before the call that shows the dialog, because that call returns only once the dialog has
 * ended. Modeless tests create the dialog and operate it directly.
 */
#include "DesktopFixture.h"

#include "platform/controls/Controls.h"
#include "platform/dialog/Dialog.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "platform/resources/Resources.h"
#include "platform/window/ModalLoop.h"

#include <string>
#include <vector>

namespace {

// What a dialog procedure saw; rides in the init parameter and DWLP_USER.
struct Seen {
    std::vector<UINT> messages;
    std::vector<int> commands;
    // Stays at -1 until WM_INITDIALOG arrives, which sets it apart from a dialog without controls.
    int childrenAtInit = -1;
    LPARAM initParam = 0;
    // When set, the command ends the dialog with the command id as result.
    bool endOnCommand = true;
};

// Stores the Seen pointer on WM_INITDIALOG, then records each message through it. With
// endOnCommand set, a command ends the dialog with its own id, so a test can tell from the result
// which command arrived.
INT_PTR CALLBACK recordingDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // Must happen before the slot is read below, or WM_INITDIALOG itself would go unrecorded.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        auto* seen = reinterpret_cast<Seen*>(lParam);
        seen->initParam = lParam;
        seen->childrenAtInit = 0;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            ++seen->childrenAtInit;
    }
    // The slot is still zero for messages sent before WM_INITDIALOG. Those are left unrecorded,
    // which makes WM_INITDIALOG the first entry.
    auto* seen = reinterpret_cast<Seen*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (!seen)
        return FALSE;
    seen->messages.push_back(message);
    if (message == WM_COMMAND) {
        // The low word holds the control's id, the high word the notification code.
        seen->commands.push_back(LOWORD(wParam));
        if (seen->endOnCommand)
            EndDialog(dialog, LOWORD(wParam));
        // Also returned when the dialog stays open: the command counts as handled either way.
        return TRUE;
    }
    // TRUE on WM_INITDIALOG lets the dialog manager place the focus. FALSE for the rest keeps the
    // default handling, which turns WM_CLOSE into a cancel command.
    return message == WM_INITDIALOG;
}

// The default button has id 7 and not IDOK, so a result of 7 can only come from that button. The
// static text comes first but is no tab stop, so the initial focus skips it.
const platform::DialogTemplate okCancel{
    "Question",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    0,
    0,
    120,
    60,
    "MS Sans Serif",
    8,
    {{WC_STATICA, "Go on?", IDC_STATIC, WS_VISIBLE, 0, 5, 5, 100, 8},
     {WC_BUTTONA, "Go", 7, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 5, 40, 50, 14},
     {WC_BUTTONA, "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 60, 40, 50, 14}}};

class DialogManagerTest : public DesktopTest {
protected:
    // Created on first use and the same window from then on.
    HWND owner() { return ownerWindow ? ownerWindow : ownerWindow = topLevel("Owner"); }

    INT_PTR runModal(std::function<void(HWND)> user, const platform::DialogTemplate& dialogTemplate = okCancel)
    {
        // The dialog does not exist yet, so the lookup by title waits until the callback runs. A
        // template passed to runModal therefore has to be titled "Question".
        platform::user::schedule([this, user] { user(FindWindowA("#32770", "Question")); });
        return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &dialogTemplate, owner(), recordingDialog,
                                       reinterpret_cast<LPARAM>(&seen));
    }

    Seen seen;
    HWND ownerWindow = nullptr;
};

TEST_F(DialogManagerTest, ControlsExistWhenTheDialogInitialises)
{
    HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &okCancel, owner(), recordingDialog,
                                             reinterpret_cast<LPARAM>(&seen));
    ASSERT_NE(dialog, nullptr);
    // The text and both buttons are already there when WM_INITDIALOG is handled.
    EXPECT_EQ(seen.childrenAtInit, 3);
    EXPECT_EQ(seen.initParam, reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen.messages.front(), static_cast<UINT>(WM_INITDIALOG));
    EXPECT_FALSE(IsWindowVisible(dialog));  // the template is not visible
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner());
    char text[32] = {};
    GetWindowTextA(GetDlgItem(dialog, 7), text, sizeof text);
    EXPECT_STREQ(text, "Go");
    GetClassNameA(dialog, text, sizeof text);
    EXPECT_STREQ(text, "#32770");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 7));  // the first tab stop
}

TEST_F(DialogManagerTest, ModalDialogDisablesItsOwnerAndReturnsTheResult)
{
    // Starts as TRUE, so the FALSE expected later must have been read while the dialog was up.
    BOOL ownerEnabled = TRUE;
    HWND shown = nullptr;
    const INT_PTR result = runModal([&](HWND dialog) {
        shown = dialog;
        ownerEnabled = IsWindowEnabled(owner());
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(GetForegroundWindow(), dialog);
        EXPECT_TRUE(platform::user::click(dialog, 7));
    });
    EXPECT_EQ(result, 7);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner()));
    EXPECT_FALSE(IsWindow(shown));
}

TEST_F(DialogManagerTest, KeysAndTheCloseBoxBecomeCommands)
{
    const struct {
        const char* way;
        std::function<bool(HWND)> act;
        int command;
    } ways[] = {
        {"Enter goes to the default button", platform::user::pressEnter, 7},
        {"Enter in a control", [](HWND dialog) { return platform::user::pressEnter(GetDlgItem(dialog, IDCANCEL)); }, 7},
        {"Escape", platform::user::pressEscape, IDCANCEL},
        {"close box", platform::user::closeWindow, IDCANCEL},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // Drops the commands of the previous round, as exactly one is expected from each way.
        seen = {};
        EXPECT_EQ(runModal([&](HWND dialog) { EXPECT_TRUE(way.act(dialog)); }), way.command);
        EXPECT_EQ(seen.commands, std::vector<int>{way.command});
    }
}

TEST_F(DialogManagerTest, EnterWithoutADefaultButtonMeansOk)
{
    const platform::DialogTemplate plain{"Question", WS_POPUP | WS_CAPTION, 0, 0, 0, 100, 40, "MS Sans Serif", 8, {}};
    // There is no button at all, so IDOK comes from the dialog manager itself.
    EXPECT_EQ(runModal([](HWND dialog) { platform::user::pressEnter(dialog); }, plain), IDOK);
}

TEST_F(DialogManagerTest, SystemCommandsReachTheDialogProcedureFirst)
{
    // Keeps the dialog open after the cancel command, so that the whole sequence can be recorded
    // before EndDialog.
    seen.endOnCommand = false;
    runModal([&](HWND dialog) {
        EXPECT_TRUE(platform::user::minimizeWindow(dialog));
        EXPECT_TRUE(IsIconic(dialog));
        EXPECT_TRUE(platform::user::closeWindow(dialog));
        // Lets whatever the close box has posted reach the procedure before the dialog ends.
        platform::pumpMessages();
        EndDialog(dialog, 3);
    });
    std::vector<UINT> systemAndClose;
    for (UINT message : seen.messages)
        if (message == WM_SYSCOMMAND || message == WM_CLOSE || message == WM_COMMAND)
            systemAndClose.push_back(message);
    // Minimising gives the first WM_SYSCOMMAND and the close box the second. The procedure
    // declines that one, so it becomes WM_CLOSE, and this in turn the cancel command.
    EXPECT_EQ(systemAndClose, (std::vector<UINT>{WM_SYSCOMMAND, WM_SYSCOMMAND, WM_CLOSE, WM_COMMAND}));
    EXPECT_EQ(seen.commands, std::vector<int>{IDCANCEL});
}

TEST_F(DialogManagerTest, DisabledCancelButtonStopsEscapeAndTheCloseBox)
{
    seen.endOnCommand = false;
    runModal([&](HWND dialog) {
        EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
        EXPECT_FALSE(platform::user::pressEscape(dialog));
        platform::user::closeWindow(dialog);
        platform::pumpMessages();
        // No command will arrive, so the dialog has to be ended by hand.
        EndDialog(dialog, 0);
    });
    EXPECT_TRUE(seen.commands.empty());
}

TEST_F(DialogManagerTest, ModelessDialogIsOnlyHiddenByEndDialog)
{
    HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &okCancel, owner(), recordingDialog,
                                             reinterpret_cast<LPARAM>(&seen));
    ShowWindow(dialog, SW_SHOW);
    // The cancel command makes the procedure call EndDialog, which hides a modeless dialog and
    // leaves its window alive.
    ASSERT_TRUE(platform::user::pressEscape(dialog));
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner()));
    // The owner is no dialog, so there is nothing to end.
    EXPECT_FALSE(EndDialog(owner(), 0));
}

TEST_F(DialogManagerTest, NestedModalDialogsEndInnermostFirst)
{
    INT_PTR inner = 0;
    const INT_PTR outer = runModal([&](HWND outerDialog) {
        // Lives inside the callback, which is long enough because the inner modal call returns
        // before the callback does.
        Seen innerSeen;
        platform::user::schedule([&] {
            // Both dialogs have the same title, so the inner one is found as the foreground window
            // and not by name.
            HWND innerDialog = GetForegroundWindow();
            EXPECT_NE(innerDialog, outerDialog);
            EXPECT_FALSE(platform::user::click(outerDialog, 7));  // disabled behind the inner one
            platform::user::click(innerDialog, IDCANCEL);
        });
        inner = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &okCancel, outerDialog, recordingDialog,
                                        reinterpret_cast<LPARAM>(&innerSeen));
        // The outer dialog must be enabled again before its own button can be clicked.
        EXPECT_TRUE(IsWindowEnabled(outerDialog));
        platform::user::click(outerDialog, 7);
    });
    EXPECT_EQ(inner, IDCANCEL);
    EXPECT_EQ(outer, 7);
}

TEST_F(DialogManagerTest, StalledModalDialogCleansUpBeforeTheErrorLeaves)
{
    // No user action is scheduled, so nothing could ever end the dialog and the modal loop throws.
    // The owner must still be enabled again and the dialog window gone.
    EXPECT_THROW(DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &okCancel, owner(), recordingDialog,
                                         reinterpret_cast<LPARAM>(&seen)),
                 platform::ModalLoopStalled);
    EXPECT_TRUE(IsWindowEnabled(owner()));
    EXPECT_EQ(FindWindowA("#32770", "Question"), nullptr);
}

TEST_F(DialogManagerTest, DialogsThatCannotBeBuiltGiveNothing)
{
    // One control of an unregistered class makes the whole dialog fail, and no half-built window
    // may remain.
    const platform::DialogTemplate unknownControl{
        "Broken", WS_POPUP, 0, 0, 0, 50, 50, "MS Sans Serif", 8, {{"NoSuchClass", "", 1, WS_VISIBLE, 0, 0, 0, 10, 10}}};
    EXPECT_EQ(CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &unknownControl, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(FindWindowA("#32770", "Broken"), nullptr);
    // A modal call reports the failure as -1 and leaves the owner enabled.
    EXPECT_EQ(DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &unknownControl, owner(), nullptr, 0), -1);
    EXPECT_TRUE(IsWindowEnabled(owner()));
    EXPECT_EQ(CreateDialogIndirectParamA(GetModuleHandleA(nullptr), nullptr, nullptr, nullptr, 0), nullptr);
    // No template is registered under this id.
    EXPECT_EQ(CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(4711), nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(4711), nullptr, nullptr, 0), -1);
}

}  // namespace
