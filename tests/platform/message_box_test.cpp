/*
 * Runs message boxes without a person: each test queues actions with schedule, then calls
 * MessageBoxA, whose modal loop carries them out until one answers the box. The order therefore
 * matters, since an answer has to be queued before the blocking call, and a box that nobody will
 * answer ends in ModalLoopStalled. Besides the returned button, the tests check the log of boxes,
 * the observer, the state of the owner and the window in front, and that messages and timers keep
 * flowing.
 */
#include "DesktopFixture.h"

#include "platform/dialog/MessageBox.h"
#include "platform/dialog/MessageBoxBoard.h"
#include "platform/input/UserInput.h"
#include "platform/time/Timer.h"
#include "platform/window/ModalLoop.h"

#include <string>

namespace {

class MessageBoxes : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        mainWindow = topLevel("Main", &recorder);
    }

    // MessageBoxA does not return until it is answered, so the answer is queued beforehand and
    // given from inside the box's loop. It is captured by value because the action runs after this
    // function has returned.
    static void answerLater(int answer)
    {
        platform::user::schedule([answer] { EXPECT_TRUE(platform::user::answerMessageBox(answer)); });
    }

    Recorder recorder;
    HWND mainWindow = nullptr;
};

TEST_F(MessageBoxes, ReturnsTheScriptedAnswerAndLogsTheBox)
{
    answerLater(IDYES);
    EXPECT_EQ(MessageBoxA(mainWindow, "Are you sure to quit?", "Why you want to leave so early??", MB_YESNO), IDYES);
    answerLater(IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "Can't find 3d input device.", "Quality Proof Failed", MB_ICONWARNING | MB_OK),
              IDOK);

    const auto log = platform::messageBoxLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].text, "Are you sure to quit?");
    EXPECT_EQ(log[0].caption, "Why you want to leave so early??");
    EXPECT_EQ(log[0].type, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(log[0].owner, mainWindow);
    EXPECT_EQ(log[0].answer, IDYES);
    EXPECT_EQ(log[1].owner, nullptr);
    // The log keeps the type as passed, icon bits included, not just the button set.
    EXPECT_EQ(log[1].type, static_cast<UINT>(MB_ICONWARNING | MB_OK));
    EXPECT_EQ(log[1].answer, IDOK);
    EXPECT_FALSE(IsWindow(log[0].window)) << "the box is gone once answered";
}

// The log keeps the most recent boxes, and a box that stays open however many come and go after it.
TEST_F(MessageBoxes, TheLogKeepsTheMostRecentBoxesAndEveryOpenOne)
{
    // One outer box and boxesKept + 2 inner ones, three more than the log holds. Inner boxes 1 to
    // 3 drop out, so the log is "0" followed by "4" up to the last.
    const std::size_t shown = platform::detail::MessageBoxBoard::boxesKept + 3;
    platform::user::schedule([&] {
        for (std::size_t index = 1; index < shown; ++index) {
            answerLater(IDOK);
            MessageBoxA(mainWindow, std::to_string(index).c_str(), "Inner", MB_OK);
        }
        // Queued once the inner boxes are all closed, so it reaches the outer one.
        answerLater(IDNO);
    });
    EXPECT_EQ(MessageBoxA(mainWindow, "0", "Outer, open all along", MB_YESNO), IDNO);

    const auto log = platform::messageBoxLog();
    ASSERT_EQ(log.size(), platform::detail::MessageBoxBoard::boxesKept);
    EXPECT_EQ(log.front().text, "0") << "the open box stayed";
    EXPECT_EQ(log.front().answer, IDNO) << "and was answered in the log";
    EXPECT_EQ(log[1].text, "4");
    EXPECT_EQ(log.back().text, std::to_string(shown - 1));
    EXPECT_EQ(log.back().answer, IDOK);
}

TEST_F(MessageBoxes, IsADialogWindowInFrontWhileOpenAndGivesTheFrontBack)
{
    HWND seenInFront = nullptr;
    char className[16] = "";
    char title[32] = "";
    bool ownerEnabled = true;
    HWND boxOwner = nullptr;
    // What holds only while the box is open is noted here and compared after the call. The answer
    // comes last because it closes the box.
    platform::user::schedule([&] {
        seenInFront = GetForegroundWindow();
        boxOwner = GetWindow(seenInFront, GW_OWNER);
        GetClassNameA(seenInFront, className, sizeof className);
        GetWindowTextA(seenInFront, title, sizeof title);
        ownerEnabled = IsWindowEnabled(mainWindow);
        platform::user::answerMessageBox(IDNO);
    });
    EXPECT_EQ(GetForegroundWindow(), mainWindow);
    EXPECT_EQ(MessageBoxA(mainWindow, "text", "Caption", MB_YESNO), IDNO);
    EXPECT_STREQ(className, "#32770");
    EXPECT_STREQ(title, "Caption");
    EXPECT_EQ(boxOwner, mainWindow);
    EXPECT_FALSE(ownerEnabled) << "the owner takes no input while the box is open";
    EXPECT_TRUE(IsWindowEnabled(mainWindow));
    EXPECT_EQ(GetForegroundWindow(), mainWindow);
}

TEST_F(MessageBoxes, OnlyTheBoxesOwnButtonsAnswerIt)
{
    struct Case {
        UINT type;
        int answer;
        bool accepted;
    };
    const Case cases[] = {
        {MB_OK, IDOK, true},
        {MB_OK, IDCANCEL, false},
        {MB_OKCANCEL, IDCANCEL, true},
        {MB_YESNO, IDYES, true},
        {MB_YESNO, IDNO, true},
        {MB_YESNO, IDOK, false},
        {MB_YESNO, IDCANCEL, false},
        {MB_YESNOCANCEL, IDCANCEL, true},
        {MB_RETRYCANCEL, IDRETRY, true},
        {MB_ABORTRETRYIGNORE, IDIGNORE, true},
        {MB_ABORTRETRYIGNORE, IDOK, false},
    };
    for (const Case& c : cases) {
        bool accepted = false;
        // A refused answer alone would leave the loop with nothing to do, and it would stall. The
        // fallback tries the ids from IDOK (1) to IDNO (7): for a Yes/No box, 1 to 5 are refused
        // and IDYES (6) closes it.
        platform::user::schedule([&] {
            accepted = platform::user::answerMessageBox(c.answer);
            // A refused answer leaves the box open; close it with the first button it has.
            for (int button = IDOK; !accepted && button <= IDNO; ++button)
                if (platform::user::answerMessageBox(button))
                    break;
        });
        // The icon flag is added to every case to show that it does not affect which buttons the
        // box has.
        const int answer = MessageBoxA(mainWindow, "question", "Caption", c.type | MB_ICONQUESTION);
        EXPECT_EQ(accepted, c.accepted) << c.type << " / " << c.answer;
        // After a refusal the result comes from the fallback button, so there is nothing to
        // compare.
        if (c.accepted) {
            EXPECT_EQ(answer, c.answer);
        }
    }
    EXPECT_FALSE(platform::user::answerMessageBox(IDOK)) << "no box is open";
}

TEST_F(MessageBoxes, NobodyToAnswerIsAStallThatNamesTheBox)
{
    try {
        // No action is queued, so the loop throws instead of waiting for ever, and the message
        // carries the caption to identify the box.
        MessageBoxA(mainWindow, "text", "Unanswered question", MB_YESNO);
        FAIL() << "expected ModalLoopStalled";
    } catch (const platform::ModalLoopStalled& stalled) {
        EXPECT_NE(std::string(stalled.what()).find("Unanswered question"), std::string::npos) << stalled.what();
    }
    // The exception must undo what opening the box did: the box is gone, the owner takes input
    // again and is back in front.
    EXPECT_EQ(platform::topmostMessageBox(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(mainWindow));
    EXPECT_EQ(GetForegroundWindow(), mainWindow);
    EXPECT_FALSE(platform::user::answerMessageBox(IDYES));
}

TEST_F(MessageBoxes, TheCloseBoxCancelsWhereTheBoxCan)
{
    struct Case {
        UINT type;
        int expected;
    };
    // An OK box has only one button, so closing it counts as OK; the others give Cancel.
    for (const Case c : {Case{MB_OK, IDOK}, Case{MB_OKCANCEL, IDCANCEL}, Case{MB_YESNOCANCEL, IDCANCEL}}) {
        platform::user::schedule([] { SendMessageA(platform::topmostMessageBox(), WM_CLOSE, 0, 0); });
        EXPECT_EQ(MessageBoxA(nullptr, "t", "c", c.type), c.expected);
    }
    // A Yes/No box has no close answer: closing it does nothing, Yes still answers.
    platform::user::schedule([] { SendMessageA(platform::topmostMessageBox(), WM_CLOSE, 0, 0); });
    // Runs after the close request, so it finds the box still open.
    answerLater(IDYES);
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_YESNO), IDYES);
}

TEST_F(MessageBoxes, MessagesAndTimersGoOnWhileABoxIsOpen)
{
    std::vector<std::string> events;
    recorder.react = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER)
            events.push_back("motion " + std::to_string(wParam));
        if (message == WM_TIMER)
            events.push_back("tick at " + std::to_string(GetTickCount()));
        return std::nullopt;
    };
    // The timer is due every 100 ms and the clock is moved on by 250, which gives ticks at 100 and
    // 200 but not at 300. The first message is posted before the box opens, the second from inside
    // its loop; both must reach the main window.
    SetTimer(mainWindow, 3, 100, nullptr);
    PostMessageA(mainWindow, WM_USER, 1, 0);
    platform::user::schedule([this] { PostMessageA(mainWindow, WM_USER, 2, 0); });
    platform::user::schedule([] { platform::user::allowTime(250); });
    answerLater(IDOK);
    MessageBoxA(mainWindow, "busy", "Caption", MB_OK);
    EXPECT_EQ(events, (std::vector<std::string>{"motion 1", "motion 2", "tick at 100", "tick at 200"}));
}

TEST_F(MessageBoxes, ABoxOpenedBehindAnotherIsAnsweredFirstBecauseItIsOnTop)
{
    std::vector<int> answers;
    // The action opens a second box from within the first one's loop. The queued IDNO goes to the
    // inner box, and only when that call has returned does IDOK reach the outer one. Answers
    // therefore arrive inner first, while the log lists the boxes in the order they opened.
    platform::user::schedule([&] {
        answerLater(IDNO);
        answers.push_back(MessageBoxA(mainWindow, "inner", "Inner", MB_YESNO));
        EXPECT_TRUE(platform::user::answerMessageBox(IDOK));
    });
    answers.push_back(MessageBoxA(mainWindow, "outer", "Outer", MB_OK));
    EXPECT_EQ(answers, (std::vector<int>{IDNO, IDOK}));
    const auto log = platform::messageBoxLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].caption, "Outer");
    EXPECT_EQ(log[1].caption, "Inner");
}

TEST_F(MessageBoxes, TheObserverHearsOfEachBoxWhenItOpensAndWhenItIsAnswered)
{
    std::vector<std::string> trace;
    platform::onMessageBox([&](const platform::MessageBoxRecord& record) {
        trace.push_back(record.caption + ": " + std::to_string(record.answer));
    });
    answerLater(IDYES);
    MessageBoxA(nullptr, "t", "Question", MB_YESNO);
    // The answer is 0 while the box is open and IDYES, which is 6, once it is given.
    EXPECT_EQ(trace, (std::vector<std::string>{"Question: 0", "Question: 6"}));
    // Passing null removes the observer. It holds a reference to the local trace, so it must not
    // stay registered beyond this test.
    platform::onMessageBox(nullptr);
    answerLater(IDOK);
    MessageBoxA(nullptr, "t", "Quiet", MB_OK);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(MessageBoxes, DefaultsAndFailures)
{
    answerLater(IDOK);
    // A null caption becomes "Error" and a null text an empty string.
    MessageBoxA(nullptr, nullptr, nullptr, MB_OK);
    ASSERT_EQ(platform::messageBoxLog().size(), 1u);
    EXPECT_EQ(platform::messageBoxLog()[0].caption, "Error");
    EXPECT_EQ(platform::messageBoxLog()[0].text, "");

    // The handle belongs to no window. The call returns 0 at once, without a queued answer and
    // without an entry in the log.
    EXPECT_EQ(MessageBoxA(reinterpret_cast<HWND>(0x7777777), "t", "c", MB_OK), 0);
    EXPECT_EQ(platform::messageBoxLog().size(), 1u) << "a box with a bad owner is not shown";
    platform::resetDesktop();
    EXPECT_TRUE(platform::messageBoxLog().empty());
}

TEST_F(MessageBoxes, ActivateBringsAWindowToTheFront)
{
    HWND other = topLevel("Other");
    // The newest top-level window is in front, so activating the main window is a real change.
    EXPECT_EQ(GetForegroundWindow(), other);
    EXPECT_TRUE(platform::user::activate(mainWindow));
    EXPECT_EQ(GetForegroundWindow(), mainWindow);
    // A failed activation leaves the front window as it was.
    EXPECT_FALSE(platform::user::activate(reinterpret_cast<HWND>(0x7777777)));
    EXPECT_EQ(GetForegroundWindow(), mainWindow);
}

TEST_F(MessageBoxes, ABoxWhoseOwnerIsDestroyedGivesZero)
{
    recorder.react = [](HWND self, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER)
            DestroyWindow(self);
        return std::nullopt;
    };
    SetTimer(mainWindow, 1, 10, nullptr);
    // Makes the timer due before the box opens, but its message is delivered only by the box's
    // loop. The owner is thus still valid when the box is shown and logged, and is destroyed while
    // it is open, which closes the box with 0.
    platform::user::allowTime(10);
    EXPECT_EQ(MessageBoxA(mainWindow, "t", "Orphan", MB_OK), 0);
    ASSERT_EQ(platform::messageBoxLog().size(), 1u);
    EXPECT_EQ(platform::messageBoxLog()[0].answer, 0);
    EXPECT_EQ(platform::topmostMessageBox(), nullptr);
}

}  // namespace
