// The main dialog as a window: the moving-axis labels, the keys and boxes that must not end it, the
// exit question and the two-step exit, minimising, the focus poll on its timers, and its picture.

#include "MainDialogTestSupport.h"

#include "platform/dialog/MessageBox.h"
#include "platform/gdi/WindowPainting.h"
#include "platform/time/Timer.h"
#include "tests/support/TemporaryDirectory.h"

#include <filesystem>

namespace maindialogtest {
namespace {

// The two colours a label can have; litLabels reads them back from the screen and accepts no third
// one.
constexpr COLORREF unlitColour = RGB(132, 166, 253);
constexpr COLORREF litColour = RGB(255, 0, 0);

class MainDialogWindowTest : public MainDialogTest {
protected:
    void postMoveCap(WPARAM movingAxes) const
    {
        // Registering the same string gives the same message number throughout the session, so the
        // test reaches the dialog without sharing a constant with it. The message is posted, so
        // the queue must be pumped before the labels are read.
        PostMessageA(window, RegisterWindowMessageA("__MOVECAP"), movingAxes, 0);
        platform::pumpMessages();
    }

    // Whether handling "__MOVECAP" with `movingAxes` left the dialog needing a repaint.
    bool repaintsOn(WPARAM movingAxes) const
    {
        // Pending paints are handled and the window is marked valid first, so that an update
        // region found afterwards can only come from this message. It is sent, not posted, because
        // pumping would paint the window and clear the region again.
        platform::pumpMessages();
        ValidateRect(window, nullptr);
        SendMessageA(window, RegisterWindowMessageA("__MOVECAP"), movingAxes, 0);
        return GetUpdateRect(window, nullptr, FALSE) != FALSE;
    }

    // Which labels show the lit colour, as bits X = 1 ... C = 32.
    WPARAM litLabels() const
    {
        WPARAM lit = 0;
        for (const AxisControls& axis : axes) {
            // Reads one pixel near the label's top-left corner, which shows its background and not
            // its letter.
            const COLORREF colour = shownPixel(control(axis.label), 1, 1);
            EXPECT_TRUE(colour == litColour || colour == unlitColour) << axis.name;
            if (colour == litColour)
                lit |= axis.moveCap;
        }
        return lit;
    }

    static platform::MessageBoxRecord lastBox()
    {
        const auto log = platform::messageBoxLog();
        // An empty log gives a blank record, so a missing box fails the comparisons and does not
        // read past an empty list.
        return log.empty() ? platform::MessageBoxRecord{} : log.back();
    }

    // As the user: close box (or Exit), then the answer to the question.
    static void closeAndAnswer(HWND dialogWindow, int answer)
    {
        // The answer must be queued before the window is closed: closing shows the question and
        // does not return until it is answered.
        platform::user::schedule([answer] { EXPECT_TRUE(platform::user::answerMessageBox(answer)); });
        EXPECT_TRUE(platform::user::closeWindow(dialogWindow));
    }
};

// A label lights only when the mask has exactly one of the six axis bits. 3 (X and Y) and 48 (16 +
// 32) name two axes, and 64 names none, so nothing lights.
TEST_F(MainDialogWindowTest, MoveCapLightsTheLabelOfExactlyOneMovingAxis)
{
    addHandler("Sheet", {{"Zoom", 1}});
    open();
    ASSERT_EQ(litLabels(), 0u);

    const struct {
        WPARAM movingAxes;
        WPARAM lit;
    } cases[] = {
        {1, 1},
        {2, 2},
        {4, 4},
        {8, 8},
        {16, 16},
        {32, 32},
        {0, 0},
        {3, 0},
        {64, 0},
        {48, 0},
        {0x80000004u, 0},
        // The mask is 32 bits wide; a wide wParam's upper half is no part of it.
        {WPARAM{1} << 32 | 2, 2},
    };
    for (const auto& movement : cases) {
        SCOPED_TRACE(movement.movingAxes);
        // Lights Z before each row, so that a row expecting 0 has to switch a lit label off and
        // cannot pass merely because nothing was lit.
        postMoveCap(4);
        postMoveCap(movement.movingAxes);
        EXPECT_EQ(litLabels(), movement.lit);
    }
}

// The lines build on each other, since each value is compared with the one sent before it;
// reordering them changes the expected results.
TEST_F(MainDialogWindowTest, MoveCapRepaintsOnlyWhenItsValueChanges)
{
    addHandler("Sheet", {{"Zoom", 1}});
    open();

    EXPECT_FALSE(repaintsOn(0));  // the first value, 0, is no change
    EXPECT_TRUE(repaintsOn(4));
    EXPECT_FALSE(repaintsOn(4));
    EXPECT_TRUE(repaintsOn(0));  // unlights Z
    EXPECT_EQ(litLabels(), 0u);
    EXPECT_TRUE(repaintsOn(3));  // a change, although nothing lights
    EXPECT_FALSE(repaintsOn(3));
}

TEST_F(MainDialogWindowTest, EnterEscapeAndAnsweringNoNeverEndTheDialog)
{
    addHandler("Sheet", {{"Zoom", 1}});
    open();

    EXPECT_TRUE(platform::user::pressEnter(window));
    EXPECT_TRUE(platform::user::pressEscape(control(axes[0].functions)));
    closeAndAnswer(window, IDNO);
    platform::pumpMessages();

    // A modeless dialog that ended would be hidden.
    EXPECT_TRUE(IsWindowVisible(window));
    const auto box = lastBox();
    // One box in total: Enter and Escape are swallowed without even asking, and only the close box
    // leads to the question.
    EXPECT_EQ(platform::messageBoxLog().size(), 1u);
    EXPECT_EQ(box.text, "Are you sure to quit?");
    EXPECT_EQ(box.caption, "Why you want to leave so early??");
    // The mask leaves only the button set, so an icon or default button in the type does not
    // matter here.
    EXPECT_EQ(box.type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(box.owner, window);
    EXPECT_EQ(box.answer, IDNO);
}

TEST_F(MainDialogWindowTest, TheExitCommandAsksTheSameQuestion)
{
    open();
    platform::user::schedule([] { EXPECT_TRUE(platform::user::answerMessageBox(IDNO)); });

    ASSERT_TRUE(platform::user::chooseMenuCommand(window, 32774));
    platform::pumpMessages();

    EXPECT_EQ(lastBox().text, "Are you sure to quit?");
    EXPECT_EQ(lastBox().answer, IDNO);
}

// Answering Yes does not end the dialog at once; it needs 5 ms of timer time, during which one
// last poll runs. Of the 1000 ms allowed, 995 are therefore left over.
TEST_F(MainDialogWindowTest, YesEndsTheDialogAtTheFirstTickOfTimerSevenAfterOneMoreFocusPoll)
{
    auto& sheet = addHandler("Sheet", {{"Zoom", 1}});
    // The window is not created here, because DoModal does that itself. The queued action runs
    // inside its message loop, where m_hWnd is valid.
    makeDialog();
    int pollsWhenAsked = -1;
    platform::user::schedule([&] {
        // The poll counts a request only for a handler that claims the active window, here the
        // dialog itself.
        sheet.claimedWindow = dialog->m_hWnd;
        pollsWhenAsked = focusRequests;
        closeAndAnswer(dialog->m_hWnd, IDYES);
        platform::user::allowTime(1000);
    });

    EXPECT_EQ(dialog->DoModal(), 1);

    EXPECT_EQ(pollsWhenAsked, 0);
    EXPECT_EQ(focusRequests, 1);
    EXPECT_EQ(GetTickCount(), 5u);
    EXPECT_EQ(platform::user::timeAllowed(), 995u);
}

TEST_F(MainDialogWindowTest, NoKeepsTimersThreeAndFiveRunning)
{
    auto& sheet = addHandler("Sheet", {{"Zoom", 1}});
    makeDialog();
    int pollsAfterNo = -1;
    platform::user::schedule([&] {
        sheet.claimedWindow = dialog->m_hWnd;
        closeAndAnswer(dialog->m_hWnd, IDNO);
        platform::user::allowTime(100);
        // Queued from within the action so that it runs after the 100 ms have been played, when
        // the polls of the running timers can be counted.
        platform::user::schedule([&] {
            // Timer 5 at 50 and 100 ms, timer 3 at 100 ms.
            pollsAfterNo = focusRequests;
            closeAndAnswer(dialog->m_hWnd, IDYES);
            platform::user::allowTime(1000);
        });
    });

    EXPECT_EQ(dialog->DoModal(), 1);

    EXPECT_EQ(pollsAfterNo, 3);
    // The three polls after No and the final one after Yes. The clock agrees: 100 ms of waiting
    // plus the 5 ms until the end.
    EXPECT_EQ(focusRequests, 4);
    EXPECT_EQ(GetTickCount(), 105u);
}

// Timer 3 ticks each 100 ms and timer 5 each 50 ms, and a tick makes one request for each handler
// that claims the active window.
TEST_F(MainDialogWindowTest, EveryTickOfBothTimersRunsTheFocusPoll)
{
    auto& sheet = addHandler("Sheet", {{"Zoom", 1}});
    auto& viewer = addHandler("Viewer", {{"Page", 1}});
    open();
    sheet.claimedWindow = ownerWindow;
    ASSERT_TRUE(platform::user::activate(ownerWindow));

    platform::user::allowTime(1000);
    platform::user::playScheduled();
    // Ten ticks of timer 3 and twenty of timer 5, one request each for the one claiming handler.
    EXPECT_EQ(focusRequests, 30);

    viewer.claimedWindow = ownerWindow;
    platform::user::allowTime(100);
    platform::user::playScheduled();
    // In 100 ms there are 1 + 2 = 3 ticks, now with two claiming handlers, so 6 requests are added
    // and the total is 36.
    EXPECT_EQ(focusRequests, 30 + 3 * 2);

    // With no claim left, a further second of ticks must leave the count at 36.
    sheet.claimedWindow = viewer.claimedWindow = nullptr;
    platform::user::allowTime(1000);
    platform::user::playScheduled();
    EXPECT_EQ(focusRequests, 36);
}

TEST_F(MainDialogWindowTest, MinimisingHidesTheDialogWhileItsTimersGoOn)
{
    auto& sheet = addHandler("Sheet", {{"Zoom", 1}});
    open();
    sheet.claimedWindow = ownerWindow;

    ASSERT_TRUE(platform::user::minimizeWindow(window));

    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(IsIconic(window));
    ASSERT_TRUE(platform::user::activate(ownerWindow));
    platform::user::allowTime(100);
    platform::user::playScheduled();
    // Two ticks of timer 5 and one of timer 3 in 100 ms, the same as for a visible dialog.
    EXPECT_EQ(focusRequests, 3);
    EXPECT_TRUE(platform::messageBoxLog().empty());
}

TEST_F(MainDialogWindowTest, RendersToPng)
{
    addHandler("Microsoft Excel",
               {{"Zoom active Window", 0},
                {"Weak Up/Down ", 10, 50},
                {"Weak Left/Right ", 10, 50},
                {"Strong Up/Down ", 16, 50},
                {"Strong  Left/Right ", 2, 50}},
               {3, 1, 2, 0, 4, 0});
    addHandler("Microsoft Word", {{"Zoom active Document", 4}});
    open();
    // Lights Z, so that the picture shows a label in each colour.
    postMoveCap(4);

    const TemporaryDirectory folder;
    const auto path = folder / "main-dialog.png";
    ASSERT_TRUE(platform::renderWindowToPng(window, path.c_str()));
    // Only a lower bound that rules out an empty or broken-off file; the picture's content is not
    // compared.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    EXPECT_EQ(litLabels(), 4u);
}

}  // namespace
}  // namespace maindialogtest
