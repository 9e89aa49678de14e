/*
 * Checks how a window's pending update area is built up, clipped and cleared, and when that leads
 * to WM_PAINT. Tests invalidate or validate rectangles, read the area back, and count the paint
 * messages a recorder saw after pumping or a direct UpdateWindow. Windows here have a client area
 * of 300 by 200.
 */
#include "DesktopFixture.h"

#include "platform/window/Invalidation.h"
#include "platform/window/UpdateRegion.h"

namespace {

class Painting : public DesktopTest {
protected:
    size_t paints() const { return recorder.only(WM_PAINT).size(); }

    Recorder recorder;
};

TEST_F(Painting, ANewVisibleWindowIsPaintedOnceWhenTheQueueIsIdle)
{
    HWND window = topLevel("w", &recorder);
    RECT area;
    ASSERT_TRUE(GetUpdateRect(window, &area, FALSE));
    EXPECT_EQ(area.right, 300);
    EXPECT_EQ(area.bottom, 200);
    platform::pumpMessages();
    EXPECT_EQ(paints(), 1u);
    EXPECT_FALSE(GetUpdateRect(window, &area, FALSE)) << "default handling painted it";
    // With nothing pending the rectangle is emptied, not left at its earlier 300.
    EXPECT_EQ(area.right, 0);
    platform::pumpMessages();
    EXPECT_EQ(paints(), 1u);
}

TEST_F(Painting, HiddenWindowsWaitUntilShown)
{
    HWND window = topLevel("w", &recorder, testClass, WS_OVERLAPPEDWINDOW);
    platform::pumpMessages();
    EXPECT_EQ(paints(), 0u);
    ShowWindow(window, SW_SHOWNA);
    platform::pumpMessages();
    EXPECT_EQ(paints(), 1u);
}

TEST_F(Painting, InvalidatedAreasGrowUntilPaintedAndStayInsideTheClientArea)
{
    HWND window = topLevel("w", &recorder);
    platform::pumpMessages();
    const RECT first{10, 10, 20, 20};
    const RECT second{50, 5, 400, 15};
    // The pending area is the box around both rectangles: left 10 and bottom 20 come from the
    // first, top 5 and right 400 from the second, with 400 cut to 300.
    InvalidateRect(window, &first, TRUE);
    InvalidateRect(window, &second, TRUE);
    RECT area;
    ASSERT_TRUE(GetUpdateRect(window, &area, FALSE));
    EXPECT_EQ(area.left, 10);
    EXPECT_EQ(area.top, 5);
    EXPECT_EQ(area.right, 300) << "clipped to the client area";
    EXPECT_EQ(area.bottom, 20);

    const RECT outside{500, 500, 600, 600};
    // Clears what is pending, so that the outside rectangle is judged alone.
    ValidateRect(window, nullptr);
    InvalidateRect(window, &outside, TRUE);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "nothing visible to paint";
    EXPECT_FALSE(InvalidateRect(reinterpret_cast<HWND>(0x7777777), nullptr, TRUE));
}

TEST_F(Painting, ValidatingPartOfThePendingAreaLeavesTheWindowNeedingPaint)
{
    HWND window = topLevel("w", &recorder);
    const RECT part{0, 0, 10, 10};
    // Removing a corner leaves the rest pending; the full rectangle then clears it.
    ValidateRect(window, &part);
    EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE));
    const RECT all{0, 0, 300, 200};
    ValidateRect(window, &all);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
}

TEST_F(Painting, TakingTheUpdateAreaMarksTheWindowPainted)
{
    recorder.react = [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        RECT area;
        // Taking the area also validates it, so the procedure can return 0 without default
        // handling.
        EXPECT_TRUE(platform::takeUpdateArea(window, &area));
        EXPECT_EQ(area.right, 300);
        return 0;
    };
    HWND window = topLevel("w", &recorder);
    platform::pumpMessages();
    EXPECT_EQ(paints(), 1u);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    EXPECT_FALSE(platform::takeUpdateArea(reinterpret_cast<HWND>(0x7777777), nullptr));
}

TEST_F(Painting, AProcedureThatIgnoresPaintDoesNotMakeTheQueueSpin)
{
    recorder.react = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Claims to have handled the paint but validates nothing. The area stays pending, yet the
        // pump has to return after one attempt.
        return message == WM_PAINT ? std::optional<LRESULT>(0) : std::nullopt;
    };
    topLevel("w", &recorder);
    platform::pumpMessages();
    EXPECT_EQ(paints(), 1u);
}

TEST_F(Painting, UpdateWindowPaintsAtOnce)
{
    HWND window = topLevel("w", &recorder);
    // The paint is counted without any pump, so it went straight to the procedure.
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_EQ(paints(), 1u);
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_EQ(paints(), 1u) << "nothing left to paint";
    EXPECT_FALSE(UpdateWindow(reinterpret_cast<HWND>(0x7777777)));
}

}  // namespace
