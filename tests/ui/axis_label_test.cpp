/*
 * Checks an owner-drawn axis label by reading back the pixels it paints. The fixture creates a
 * disabled button window, subclasses it with the label object and gives it a caption and two
 * colours. The tests then change the label's state, invalidate the window and compare pixels, or
 * compare the stored caption text. Setting the lit flag paints nothing by itself, so a test has to
 * invalidate before it looks.
 */
#include "UiTestSupport.h"

#include "platform/controls/Controls.h"
#include "platform/gdi/SystemMetrics.h"
#include "ui/CAxisLabel.h"

#include <cstring>

namespace {

constexpr COLORREF normalBlue = RGB(132, 166, 253);
constexpr COLORREF litRed = RGB(255, 0, 0);

class AxisLabelTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        InitCommonControls();
        // BS_OWNERDRAW makes the system button leave its drawing to the program, and
        // DisabledLabelIsNeverGreyed relies on WS_DISABLED.
        labelWindow =
            CreateWindowExA(0, WC_BUTTONA, "X Axis", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW, 40, 50, width,
                            height, ownerWindow, reinterpret_cast<HMENU>(1040), GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(labelWindow, nullptr);
        ASSERT_TRUE(label.SubclassWindow(labelWindow));
        label.setCaption("X Axis");
        label.setColours(normalBlue, litRed);
    }

    // Counts the pixels of the label's interior (inside the frame) that pass `test`.
    template <typename Test> int interiorPixels(Test test)
    {
        // Pending messages are handled first; otherwise the pixels read below could predate the
        // last invalidation.
        platform::pumpMessages();
        HDC dc = GetDC(labelWindow);
        int count = 0;
        // The one-pixel frame is skipped: x runs from 1 to 73 and y from 1 to 21, so black frame
        // pixels cannot be counted as caption text.
        for (int y = 1; y < height - 1; ++y)
            for (int x = 1; x < width - 1; ++x)
                count += test(GetPixel(dc, x, y));
        ReleaseDC(labelWindow, dc);
        return count;
    }
    int interiorPixels(COLORREF colour)
    {
        return interiorPixels([colour](COLORREF pixel) { return pixel == colour; });
    }
    // Text pixels: dark, whatever the smoothing of the glyph edges.
    int captionPixels()
    {
        // The fills stay above the limit of 150: the blue sums to 132 + 166 + 253 = 551 and the
        // red to 255.
        return interiorPixels(
            [](COLORREF pixel) { return GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 150; });
    }

    static constexpr int width = 75;
    static constexpr int height = 23;
    HWND labelWindow = nullptr;
    CAxisLabel label;
};

TEST_F(AxisLabelTest, FillFollowsLitWithBlackTextAndASunkenFrame)
{
    const struct {
        bool lit;
        COLORREF fill;
    } cases[] = {{false, normalBlue}, {true, litRed}, {false, normalBlue}};
    for (const auto& state : cases) {
        label.lit = state.lit;
        // No erase is requested, so the label's own painting has to cover the previous fill.
        InvalidateRect(labelWindow, nullptr, FALSE);
        SCOPED_TRACE(state.lit ? "lit" : "unlit");
        EXPECT_EQ(shownPixel(labelWindow, 2, height - 3), state.fill);
        EXPECT_EQ(shownPixel(labelWindow, width - 3, 2), state.fill);
        // The frame: top and left black, bottom and right white.
        EXPECT_EQ(shownPixel(labelWindow, 0, 0), RGB(0, 0, 0));
        EXPECT_EQ(shownPixel(labelWindow, 0, height / 2), RGB(0, 0, 0));
        EXPECT_EQ(shownPixel(labelWindow, width / 2, 0), RGB(0, 0, 0));
        EXPECT_EQ(shownPixel(labelWindow, width - 1, height - 1), RGB(255, 255, 255));
        EXPECT_EQ(shownPixel(labelWindow, width - 1, height / 2), RGB(255, 255, 255));
        EXPECT_EQ(shownPixel(labelWindow, width / 2, height - 1), RGB(255, 255, 255));
        // The caption is drawn in black inside, and nothing of the other fill colour is left.
        EXPECT_GT(captionPixels(), 0);
        EXPECT_EQ(interiorPixels(state.lit ? normalBlue : litRed), 0);
    }
}

TEST_F(AxisLabelTest, LabelRepaintsOnlyWhenInvalidated)
{
    EXPECT_EQ(shownPixel(labelWindow, 2, height - 3), normalBlue);
    label.lit = true;
    // The flag has changed but nothing is invalid yet, so the blue painted earlier is still there.
    EXPECT_EQ(shownPixel(labelWindow, 2, height - 3), normalBlue);
    InvalidateRect(labelWindow, nullptr, FALSE);
    EXPECT_EQ(shownPixel(labelWindow, 2, height - 3), litRed);
}

TEST_F(AxisLabelTest, CaptionKeepsAtMost255Characters)
{
    const struct {
        std::size_t given;
        std::size_t kept;
    } cases[] = {{0, 0}, {6, 6}, {254, 254}, {255, 255}, {256, 255}, {1000, 255}};
    for (const auto& caption : cases) {
        const std::string text(caption.given, 'c');
        label.setCaption(text.c_str());
        EXPECT_EQ(std::strlen(label.captionText()), caption.kept) << "given " << caption.given;
        EXPECT_EQ(std::string(label.captionText()), text.substr(0, caption.kept));
    }
    // A null caption empties the text instead of keeping the 255 characters of the last case.
    label.setCaption(nullptr);
    EXPECT_STREQ(label.captionText(), "");
}

TEST_F(AxisLabelTest, DisabledLabelIsNeverGreyed)
{
    label.lit = true;
    InvalidateRect(labelWindow, nullptr, FALSE);
    // Without a disabled window the check for grey text would prove nothing.
    ASSERT_FALSE(IsWindowEnabled(labelWindow));
    EXPECT_GT(captionPixels(), 0);
    EXPECT_EQ(interiorPixels(GetSysColor(COLOR_GRAYTEXT)), 0);
}

}  // namespace
