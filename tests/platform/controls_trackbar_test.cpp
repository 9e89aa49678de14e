/*
 * Checks a trackbar's position and range, and what its parent hears when the program, the mouse or
 * the keyboard changes them. Changes made by program messages are clamped into the range and
 * notify nobody. A drag sends WM_HSCROLL codes and also an NM_RELEASEDCAPTURE notification when
 * the thumb is let go, whereas keys send only scroll codes. The tests read these from
 * scrollCodes() and notifications, both filled through the fixture's parent window.
 */
#include "ControlsFixture.h"

#include "platform/input/ControlInput.h"
#include "platform/input/Keyboard.h"

namespace {

class TrackbarTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        trackbar = control(TRACKBAR_CLASSA, TBS_BOTH | TBS_NOTICKS, 1036);
        ASSERT_NE(trackbar, nullptr);
    }

    LRESULT position() const { return SendMessageA(trackbar, TBM_GETPOS, 0, 0); }

    HWND trackbar = nullptr;
};

TEST_F(TrackbarTest, PositionsAreClampedIntoTheRange)
{
    // MAKELPARAM puts the minimum in the low word and the maximum in the high word, giving the
    // range 1 to 20.
    SendMessageA(trackbar, TBM_SETRANGE, FALSE, MAKELPARAM(1, 20));
    // Requests below the range end at 1 (0 and -5) and those above it at 20 (21 and 1000).
    const struct {
        LPARAM requested;
        LRESULT kept;
    } cases[] = {{10, 10}, {1, 1}, {20, 20}, {0, 1}, {-5, 1}, {21, 20}, {1000, 20}, {2, 2}};
    for (const auto& set : cases) {
        SendMessageA(trackbar, TBM_SETPOS, TRUE, set.requested);
        EXPECT_EQ(position(), set.kept) << "asked for " << set.requested;
    }
}

TEST_F(TrackbarTest, ChangingTheRangeClampsThePosition)
{
    SendMessageA(trackbar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
    SendMessageA(trackbar, TBM_SETPOS, TRUE, 80);
    SendMessageA(trackbar, TBM_SETRANGEMAX, TRUE, 50);
    EXPECT_EQ(position(), 50);
    // The new minimum of 60 lies above the maximum of 50. The minimum wins, and the position moves
    // up to it.
    SendMessageA(trackbar, TBM_SETRANGEMIN, TRUE, 60);
    EXPECT_EQ(SendMessageA(trackbar, TBM_GETRANGEMIN, 0, 0), 60);
    EXPECT_EQ(position(), 60);
    SendMessageA(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(1, 20));
    EXPECT_EQ(position(), 20);
    EXPECT_EQ(SendMessageA(trackbar, TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendMessageA(trackbar, TBM_GETRANGEMAX, 0, 0), 20);
}

TEST_F(TrackbarTest, ProgramChangesNotifyNobody)
{
    SendMessageA(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(1, 20));
    SendMessageA(trackbar, TBM_SETPOS, TRUE, 7);
    SendMessageA(trackbar, TBM_SETTICFREQ, 2, 0);
    // Pumping first gives a posted notification the chance to arrive before the test claims there
    // was none.
    platform::pumpMessages();
    EXPECT_TRUE(parentRecorder.only(WM_NOTIFY).empty());
    EXPECT_TRUE(parentRecorder.only(WM_HSCROLL).empty());
}

TEST_F(TrackbarTest, DragAndReleaseMovesTheThumbAndReportsTheRelease)
{
    SendMessageA(trackbar, TBM_SETRANGE, FALSE, MAKELPARAM(1, 20));
    SendMessageA(trackbar, TBM_SETPOS, TRUE, 10);
    ASSERT_TRUE(platform::user::dragTrackbar(trackbar, 16));
    EXPECT_EQ(position(), 16);
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].code, NM_RELEASEDCAPTURE);
    EXPECT_EQ(notifications[0].idFrom, 1036u);
    EXPECT_EQ(notifications[0].hwndFrom, trackbar);
    EXPECT_EQ(parentRecorder.only(WM_NOTIFY)[0].wParam, 1036u);
    EXPECT_EQ(scrollCodes(), (std::vector<int>{TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
    // Entry 1 is TB_THUMBPOSITION, whose high word carries the position the thumb was dropped at.
    EXPECT_EQ(HIWORD(parentRecorder.only(WM_HSCROLL)[1].wParam), 16);
}

TEST_F(TrackbarTest, ReleaseWithoutMovingStillReports)
{
    SendMessageA(trackbar, TBM_SETRANGE, FALSE, MAKELPARAM(1, 20));
    SendMessageA(trackbar, TBM_SETPOS, TRUE, 2);
    // The target equals the current position, so code that acts on the release must expect to be
    // called with nothing changed.
    ASSERT_TRUE(platform::user::dragTrackbar(trackbar, 2));
    EXPECT_EQ(position(), 2);
    EXPECT_EQ(notifications.size(), 1u);
}

TEST_F(TrackbarTest, EveryPositionCanBeReachedByDragging)
{
    SendMessageA(trackbar, TBM_SETRANGE, FALSE, MAKELPARAM(1, 20));
    // Going down by one each time means every drag after the first moves a single step, where a
    // rounding error between pixels and positions would show.
    for (LONG target = 20; target >= 1; --target) {
        ASSERT_TRUE(platform::user::dragTrackbar(trackbar, target));
        EXPECT_EQ(position(), target);
    }
    // A target beyond the range is no failure: the drag succeeds and stops at the last position.
    ASSERT_TRUE(platform::user::dragTrackbar(trackbar, 99));
    EXPECT_EQ(position(), 20);
}

TEST_F(TrackbarTest, KeysMoveTheThumbWithoutAReleaseNotification)
{
    SendMessageA(trackbar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
    SendMessageA(trackbar, TBM_SETPOS, TRUE, 50);
    // Each row starts where the one before it ended. Arrow keys move by 1 and page keys by 20, so
    // 50 becomes 70 and then 50 again. At the ends, VK_RIGHT at 100 and VK_LEFT at 0 move nothing
    // but still send their codes.
    const struct {
        UINT key;
        LRESULT after;
        int code;
    } cases[] = {
        {VK_RIGHT, 51, TB_LINEDOWN}, {VK_DOWN, 52, TB_LINEDOWN}, {VK_LEFT, 51, TB_LINEUP}, {VK_UP, 50, TB_LINEUP},
        {VK_NEXT, 70, TB_PAGEDOWN},  {VK_PRIOR, 50, TB_PAGEUP},  {VK_END, 100, TB_BOTTOM}, {VK_RIGHT, 100, TB_LINEDOWN},
        {VK_HOME, 0, TB_TOP},        {VK_LEFT, 0, TB_LINEUP},
    };
    for (const auto& press : cases) {
        // Forget the earlier keys, so that scrollCodes() holds just this one's.
        parentRecorder.received.clear();
        ASSERT_TRUE(platform::user::moveTrackbarByKey(trackbar, press.key));
        EXPECT_EQ(position(), press.after) << "key " << press.key;
        EXPECT_EQ(scrollCodes(), (std::vector<int>{press.code, TB_ENDTRACK})) << "key " << press.key;
    }
    EXPECT_TRUE(notifications.empty());
    EXPECT_FALSE(platform::user::moveTrackbarByKey(trackbar, 'A'));
}

TEST_F(TrackbarTest, DisabledOrHiddenTrackbarsTakeNoInput)
{
    SendMessageA(trackbar, TBM_SETRANGE, FALSE, MAKELPARAM(1, 20));
    SendMessageA(trackbar, TBM_SETPOS, TRUE, 5);
    EnableWindow(trackbar, FALSE);
    EXPECT_FALSE(platform::user::dragTrackbar(trackbar, 15));
    EXPECT_FALSE(platform::user::moveTrackbarByKey(trackbar, VK_RIGHT));
    // Each obstacle is lifted before the next is set up, so every refusal has a single cause: the
    // trackbar disabled, its parent disabled, or the trackbar hidden.
    EnableWindow(trackbar, TRUE);
    EnableWindow(parent, FALSE);
    EXPECT_FALSE(platform::user::dragTrackbar(trackbar, 15));
    EnableWindow(parent, TRUE);
    ShowWindow(trackbar, SW_HIDE);
    EXPECT_FALSE(platform::user::dragTrackbar(trackbar, 15));
    EXPECT_EQ(position(), 5);
    EXPECT_TRUE(notifications.empty());
    EXPECT_FALSE(platform::user::dragTrackbar(parent, 15));
}

}  // namespace
