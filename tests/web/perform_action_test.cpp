// Actions from the page performed on the user-interface thread: they act through the user-input API
// as a person would, only on what a person could reach, say why when they cannot, and are answered
// even when they open a modal window that is still open.

#include "web/actions/UserAction.h"

#include "platform/dialog/MessageBox.h"
#include "platform/input/UserInput.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "tests/web/WebDesktopTest.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace web;
using web::fixtures::value;
using Kind = UserAction::Kind;

constexpr WPARAM focusCommand = 27695;

class PerformActionTest : public fixtures::WebDesktopTest {
protected:
    // Sets only the kind, window and name; other fields keep the defaults of UserAction. Kinds
    // that address no window, such as Start or Answer, leave the handle null.
    std::string perform(Kind kind, HWND window = nullptr, std::string name = {})
    {
        UserAction action;
        action.kind = kind;
        action.window = value(window);
        action.name = std::move(name);
        return performUserAction(action, targets);
    }
};

TEST_F(PerformActionTest, ActionsOnWindowsSayWhyAPersonCouldNotDoThem)
{
    const HWND shown = makeWindow("Shown", WS_POPUP | WS_VISIBLE);
    const HWND button = makeChild(shown, "Button", "Go", BS_PUSHBUTTON, 7, 10, 10);
    const HWND disabled = makeChild(shown, "Button", "No", BS_PUSHBUTTON | WS_DISABLED, 8, 70, 10);
    const HWND hidden = makeWindow("Hidden", WS_POPUP);
    const HWND blocked = makeWindow("Behind a box", WS_POPUP | WS_VISIBLE);
    const HWND blockedButton = makeChild(blocked, "Button", "Go", BS_PUSHBUTTON, 9, 10, 10);
    // Windows disables the owner of a modal dialog in the same way. The child button has no
    // WS_DISABLED of its own, so its refusal has to come from the state of its parent.
    EnableWindow(blocked, FALSE);
    // A handle made from a number and not from a window. The number is widened to pointer size
    // before the cast to HWND.
    const HWND gone = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7FFFFFF0));

    struct Case {
        Kind kind;
        HWND window;
        std::string refusal;
    };
    // The two allowed actions stand last, so Activate on the shown window decides the foreground
    // checked below. Show is refused for a visible window and also for this hidden one: being
    // hidden is not enough, as the dialog of the next test shows.
    const Case cases[] = {
        {Kind::Activate, hidden, "That window is hidden."},
        {Kind::Activate, gone, "That window is gone."},
        {Kind::Click, disabled, "That control is disabled."},
        {Kind::Click, blockedButton, "A window of the program waits for an answer: answer it first."},
        {Kind::Activate, blocked, "A window of the program waits for an answer: answer it first."},
        {Kind::Menu, shown, "That menu command is not available now."},
        {Kind::Show, shown, "Only a hidden window of the program can be shown again."},
        {Kind::Show, hidden, "Only a hidden window of the program can be shown again."},
        {Kind::Answer, nullptr, "No message box is open."},
        {Kind::ChooseFile, nullptr, "No file dialog is open."},
        {Kind::Stop, nullptr, "That application is not running."},
        {Kind::Click, button, ""},
        {Kind::Activate, shown, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(perform(c.kind, c.window), c.refusal) << static_cast<int>(c.kind);
    // Clicks are counted after the loop: of three Click cases, the disabled button and the blocked
    // one must leave no trace, which leaves one.
    EXPECT_EQ(clicksOn(shown), 1) << "only the click that was allowed reached the window";
    EXPECT_EQ(clicksOn(blocked), 0);
    EXPECT_EQ(GetForegroundWindow(), shown);
}

TEST_F(PerformActionTest, AHiddenDialogOfTheProgramCanBeShownAgain)
{
    // "#32770" is the system's class for dialogs.
    const HWND dialog = CreateWindowExA(0, "#32770", "Vantorix Office", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300,
                                        200, nullptr, nullptr, nullptr, nullptr);
    // Minimised first and hidden afterwards, the dialog is both iconic and invisible, so Show has
    // to undo both states.
    ASSERT_EQ(perform(Kind::Minimize, dialog), "");
    ShowWindow(dialog, SW_HIDE);  // what the main dialog does when minimised
    ASSERT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(perform(Kind::Show, dialog), "");
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(IsIconic(dialog));
    EXPECT_EQ(GetForegroundWindow(), dialog);
    // Made with CreateWindowExA and not with makeWindow, so the test destroys it itself.
    DestroyWindow(dialog);
}

TEST_F(PerformActionTest, StartedStandInsComeToTheFrontAndStop)
{
    EXPECT_EQ(perform(Kind::Start, nullptr, "gsview"), "");
    // Stops the test here if nothing was started, since the next line dereferences the result.
    ASSERT_NE(standIns.find("gsview"), nullptr);
    EXPECT_EQ(GetForegroundWindow(), standIns.find("gsview")->mainWindow());
    EXPECT_EQ(perform(Kind::Start, nullptr, "gsview"), "gsview runs already.");
    EXPECT_EQ(perform(Kind::Start, nullptr, "calculator"), "There is no application calculator.");
    EXPECT_EQ(perform(Kind::Stop, nullptr, "gsview"), "");
    EXPECT_EQ(standIns.find("gsview"), nullptr);
}

// The live side: what the page hears back, and what the driver posts when the cap is let go.
class LiveDesktopTest : public fixtures::WebDesktopTest {
protected:
    // Registers the receiver with the driver: the handle travels as a number in lParam.
    // SendMessageA returns only when the driver has handled the message, so the registration is
    // finished before a test body runs.
    LiveDesktopTest()
    {
        receiver = makeWindow("Receiver", WS_POPUP);
        SendMessageA(driver.window(), RegisterWindowMessageA("CommandEvent"), focusCommand,
                     static_cast<LPARAM>(value(receiver)));
    }

    // The motion messages that reached the receiver, each as its wParam and lParam.
    std::vector<std::pair<WPARAM, LPARAM>> motionReceived()
    {
        std::vector<std::pair<WPARAM, LPARAM>> motion;
        MSG message{};
        const UINT motionMessage = RegisterWindowMessageA("MotionEvent");
        // The same number as lower and upper bound picks out motion messages and leaves others
        // queued. PM_REMOVE empties the queue of them, so each call returns only what came since
        // the call before.
        while (PeekMessageA(&message, receiver, motionMessage, motionMessage, PM_REMOVE))
            motion.emplace_back(message.wParam, message.lParam);
        return motion;
    }

    HWND receiver = nullptr;
};

TEST_F(LiveDesktopTest, LettingGoOfTheCapSendsOneMotionAtRest)
{
    // Without a registered event window the checks for an empty queue below would pass for the
    // wrong reason.
    ASSERT_EQ(driver.eventWindow(), receiver);
    live.holdCap({0, 0, 300, 0, 0, 0});
    live.holdCap({0, 0, 300, 0, 0, 0});
    EXPECT_TRUE(motionReceived().empty()) << "holding posts on the ticks, not on each confirmation";
    // All six values at zero mean the cap was let go. This posts at once, without waiting for a
    // tick, with wParam and lParam both zero.
    live.holdCap({});
    const auto atRest = motionReceived();
    ASSERT_EQ(atRest.size(), 1u);
    EXPECT_EQ(atRest[0], (std::pair<WPARAM, LPARAM>{0, 0}));
    live.holdCap({});
    EXPECT_TRUE(motionReceived().empty()) << "a cap already at rest sends nothing more";
}

TEST_F(LiveDesktopTest, AnActionIsAnsweredAndPublishedAtOnce)
{
    const HWND window = makeWindow("Shown", WS_POPUP | WS_VISIBLE);
    const HWND button = makeChild(window, "Button", "Go", BS_PUSHBUTTON | WS_DISABLED, 7, 10, 10);
    // Empty until the callback runs, which keeps "not answered yet" apart from an empty text, the
    // answer for an action that was done.
    std::optional<std::string> heard;
    UserAction click;
    click.kind = Kind::Click;
    click.window = value(button);
    // No scheduled work is played afterwards, so both the answer and the snapshot must come before
    // perform returns.
    live.perform(click, targets, [&](std::string refusal) { heard = std::move(refusal); });
    EXPECT_EQ(heard, "That control is disabled.");
    EXPECT_NE(board.latest().find("\"Shown\""), std::string::npos) << "the snapshot after the action is out";
}

// Asks a question when a button is clicked. MessageBoxA runs its own message loop, so this
// procedure, and the click that led to it, do not return until the box is answered.
LRESULT CALLBACK askOnClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        MessageBoxA(window, "Are you sure to quit?", "Why you want to leave so early??", MB_YESNO);
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(LiveDesktopTest, AnActionThatOpensAModalWindowIsAnsweredWhileTheWindowIsOpen)
{
    const HWND window = makeWindow("Shown", WS_POPUP | WS_VISIBLE);
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(askOnClick));
    UserAction click;
    click.kind = Kind::Click;
    click.window = value(makeChild(window, "Button", "Exit", BS_PUSHBUTTON, 7, 10, 10));
    std::optional<std::string> heard;
    std::optional<std::string> heardWhileOpen;
    bool boxWasOpen = false;
    platform::user::schedule([&] {
        // Time for a few ticks inside the box's loop.
        platform::user::allowTime(3 * LiveDesktop::tickMilliseconds);
        live.perform(click, targets, [&](std::string refusal) { heard = refusal; });
    });
    // Runs inside the box's loop, while the first step is still blocked in its click. The answer
    // is copied before the box is closed, because afterwards nobody could tell when it had
    // arrived.
    platform::user::schedule([&] {
        heardWhileOpen = heard;
        boxWasOpen = platform::user::answerMessageBox(IDNO);
    });
    // Both steps capture locals by reference, so they have to be played before the test returns.
    platform::user::playScheduled();
    EXPECT_TRUE(boxWasOpen);
    EXPECT_EQ(heardWhileOpen, "") << "answered as done while the box was still open";
    EXPECT_EQ(heard, "");
}

}  // namespace
