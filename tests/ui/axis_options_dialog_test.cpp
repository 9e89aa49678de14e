/*
 * Drives the modal axis options dialog as a user would and checks the threshold and sign swap it
 * leaves behind. DoModal blocks until the dialog closes, so the input is scheduled beforehand and
 * runs while the dialog is open; the last scheduled action has to close it. Control contents are
 * copied into locals during that time, because the window is gone once DoModal returns. The slider
 * stands for thresholds in steps of 20, and a new threshold is taken over only when the thumb is
 * released.
 */
#include "UiTestSupport.h"

#include "platform/controls/Controls.h"
#include "platform/dialog/MessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/input/ControlInput.h"
#include "platform/input/Keyboard.h"
#include "platform/input/UserInput.h"
#include "ui/CAxisOptionsDlg.h"
#include "ui/resources/ResourceIds.h"

#include <functional>

namespace {

// What the dialog shows at one moment.
struct Shown {
    std::string text;
    // -1 is neither a position in the slider's range of 1 to 20 nor a check state, so a recording
    // that never ran cannot pass for a real one.
    LRESULT sliderPosition = -1;
    LRESULT checked = -1;
};

class AxisOptionsDialogTest : public UiTest {
protected:
    // Works only while the dialog is open, since m_hWnd is null after DoModal; call it from
    // scheduled steps.
    HWND control(int id) const { return GetDlgItem(dialog.m_hWnd, id); }

    Shown shown() const
    {
        return {textOf(control(IDC_THRESHOLD_TEXT)), SendMessageA(control(IDC_THRESHOLD_SLIDER), TBM_GETPOS, 0, 0),
                SendMessageA(control(IDC_SWAP_SIGN), BM_GETCHECK, 0, 0)};
    }

    // Runs the dialog with `steps` as the user's actions, in order; returns what DoModal returned.
    INT_PTR run(std::initializer_list<std::function<void()>> steps)
    {
        for (const auto& step : steps)
            platform::user::schedule(step);
        return dialog.DoModal();
    }

    // The step keeps a reference, so `into` has to outlive run(). The controls are read when the
    // step runs, not when it is made.
    std::function<void()> record(Shown& into)
    {
        return [this, &into] { into = shown(); };
    }
    std::function<void()> releaseAt(LONG position)
    {
        return [this, position] { EXPECT_TRUE(platform::user::dragTrackbar(control(IDC_THRESHOLD_SLIDER), position)); };
    }
    // Releases the thumb where it already stands. The position is read inside the step, so it
    // includes moves made by the steps before it.
    std::function<void()> releaseInPlace()
    {
        return [this] {
            const auto position = static_cast<LONG>(SendMessageA(control(IDC_THRESHOLD_SLIDER), TBM_GETPOS, 0, 0));
            EXPECT_TRUE(platform::user::dragTrackbar(control(IDC_THRESHOLD_SLIDER), position));
        };
    }
    std::function<void()> pressEnter()
    {
        return [this] { EXPECT_TRUE(platform::user::pressEnter(dialog.m_hWnd)); };
    }

    CAxisOptionsDlg dialog{nullptr};
};

TEST_F(AxisOptionsDialogTest, ThresholdMapsToTheSliderAndBack)
{
    // The dialog opens at threshold / 20, rounded down and held within 1 to 20, while the text
    // shows the exact value. Releasing the thumb sets position * 20: 250 opens at 12 and becomes
    // 240, 1000 opens at 20 and becomes 400, and 0 opens at 1 and becomes 20.
    const struct {
        std::uint32_t threshold;
        const char* text;
        LRESULT position;
        std::uint32_t afterRelease;
    } cases[] = {
        {50, "50", 2, 40}, {0, "0", 1, 20},       {1000, "1000", 20, 400}, {19, "19", 1, 20},
        {20, "20", 1, 20}, {399, "399", 19, 380}, {400, "400", 20, 400},   {250, "250", 12, 240},
    };
    for (const auto& mapping : cases) {
        SCOPED_TRACE(mapping.threshold);
        // A new dialog object for each case keeps the threshold of one from reaching the next.
        CAxisOptionsDlg fresh(nullptr);
        fresh.threshold = mapping.threshold;
        Shown atStart, afterRelease;
        HWND slider = nullptr;
        platform::user::schedule([&] {
            slider = GetDlgItem(fresh.m_hWnd, IDC_THRESHOLD_SLIDER);
            // shown() reads the fixture's own dialog, so the controls of `fresh` are read
            // directly. The check state is not compared in this test and is just filled with 0.
            atStart = {textOf(GetDlgItem(fresh.m_hWnd, IDC_THRESHOLD_TEXT)), SendMessageA(slider, TBM_GETPOS, 0, 0), 0};
            platform::user::dragTrackbar(slider, static_cast<LONG>(atStart.sliderPosition));
            afterRelease.text = textOf(GetDlgItem(fresh.m_hWnd, IDC_THRESHOLD_TEXT));
            platform::user::pressEnter(fresh.m_hWnd);
        });
        EXPECT_EQ(fresh.DoModal(), IDOK);
        EXPECT_EQ(atStart.text, mapping.text);
        EXPECT_EQ(atStart.sliderPosition, mapping.position);
        EXPECT_EQ(fresh.threshold, mapping.afterRelease);
        EXPECT_EQ(afterRelease.text, std::to_string(mapping.afterRelease));
    }
}

TEST_F(AxisOptionsDialogTest, SliderRangeIsOneToTwenty)
{
    LRESULT minimum = 0, maximum = 0;
    run({[&] {
             minimum = SendMessageA(control(IDC_THRESHOLD_SLIDER), TBM_GETRANGEMIN, 0, 0);
             maximum = SendMessageA(control(IDC_THRESHOLD_SLIDER), TBM_GETRANGEMAX, 0, 0);
         },
         pressEnter()});
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 20);
}

TEST_F(AxisOptionsDialogTest, DraggingToAPositionSetsTwentyTimesIt)
{
    // 100 opens at position 5, so the drag to 7 is a real move and gives 7 * 20 = 140.
    dialog.threshold = 100;
    Shown afterDrag;
    run({releaseAt(7), record(afterDrag), pressEnter()});
    EXPECT_EQ(dialog.threshold, 140u);
    EXPECT_EQ(afterDrag.text, "140");
    EXPECT_EQ(afterDrag.sliderPosition, 7);
}

TEST_F(AxisOptionsDialogTest, KeyboardMovesChangeNothingUntilTheThumbIsReleased)
{
    dialog.threshold = 100;
    Shown afterKeys, afterRelease;
    // From position 5 the keys lead to the end of the range at 20. The text stays at 100 until
    // releaseInPlace() turns that position into 20 * 20 = 400.
    run({[this] {
             HWND slider = control(IDC_THRESHOLD_SLIDER);
             EXPECT_TRUE(platform::user::moveTrackbarByKey(slider, VK_RIGHT));
             EXPECT_TRUE(platform::user::moveTrackbarByKey(slider, VK_RIGHT));
             EXPECT_TRUE(platform::user::moveTrackbarByKey(slider, VK_END));
         },
         record(afterKeys), releaseInPlace(), record(afterRelease), pressEnter()});
    EXPECT_EQ(afterKeys.sliderPosition, 20);
    EXPECT_EQ(afterKeys.text, "100");
    EXPECT_EQ(afterRelease.text, "400");
    EXPECT_EQ(dialog.threshold, 400u);
}

TEST_F(AxisOptionsDialogTest, KeyboardMovesAloneLeaveTheThreshold)
{
    dialog.threshold = 100;
    // Home takes the slider to its low end, which stands for 20. The threshold staying at 100
    // shows that closing with Enter does not read the slider.
    run({[this] { platform::user::moveTrackbarByKey(control(IDC_THRESHOLD_SLIDER), VK_HOME); }, pressEnter()});
    EXPECT_EQ(dialog.threshold, 100u);
}

TEST_F(AxisOptionsDialogTest, CheckBoxStartsFromSwapSignAndChangesOnlySwapSign)
{
    for (const bool initially : {false, true}) {
        SCOPED_TRACE(initially);
        CAxisOptionsDlg fresh(nullptr);
        fresh.threshold = 60;
        fresh.swapSign = initially;
        Shown atStart, afterClick;
        platform::user::schedule([&] {
            HWND check = GetDlgItem(fresh.m_hWnd, IDC_SWAP_SIGN);
            HWND slider = GetDlgItem(fresh.m_hWnd, IDC_THRESHOLD_SLIDER);
            HWND text = GetDlgItem(fresh.m_hWnd, IDC_THRESHOLD_TEXT);
            atStart = {textOf(text), SendMessageA(slider, TBM_GETPOS, 0, 0), SendMessageA(check, BM_GETCHECK, 0, 0)};
            EXPECT_TRUE(platform::user::click(check));
            afterClick = {textOf(text), SendMessageA(slider, TBM_GETPOS, 0, 0), SendMessageA(check, BM_GETCHECK, 0, 0)};
            // The member follows the click at once, while the dialog is still open.
            EXPECT_EQ(fresh.swapSign, !initially);
            EXPECT_TRUE(platform::user::click(check));
            EXPECT_EQ(fresh.swapSign, initially);
            // A third click leaves the box opposite to its starting state, so the checks after
            // DoModal can tell a kept change from none.
            EXPECT_TRUE(platform::user::click(check));
            platform::user::pressEnter(fresh.m_hWnd);
        });
        fresh.DoModal();
        EXPECT_EQ(atStart.checked, initially ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(afterClick.checked, initially ? BST_UNCHECKED : BST_CHECKED);
        EXPECT_EQ(afterClick.text, atStart.text);
        EXPECT_EQ(afterClick.sliderPosition, atStart.sliderPosition);
        EXPECT_EQ(fresh.swapSign, !initially);
        EXPECT_EQ(fresh.threshold, 60u);
    }
}

TEST_F(AxisOptionsDialogTest, EveryWayOutKeepsTheChanges)
{
    const struct {
        const char* way;
        std::function<void(HWND)> leave;
        INT_PTR result;
    } ways[] = {
        {"OK button", [](HWND dialog) { EXPECT_TRUE(platform::user::click(dialog, IDOK)); }, IDOK},
        {"Enter", [](HWND dialog) { EXPECT_TRUE(platform::user::pressEnter(dialog)); }, IDOK},
        {"Escape", [](HWND dialog) { EXPECT_TRUE(platform::user::pressEscape(dialog)); }, IDCANCEL},
        {"close box", [](HWND dialog) { EXPECT_TRUE(platform::user::closeWindow(dialog)); }, IDCANCEL},
    };
    // Escape and the close box return IDCANCEL yet keep the changes just as OK does: the drag to 5
    // turns 300 into 5 * 20 = 100, and the click sets swapSign.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        CAxisOptionsDlg fresh(nullptr);
        fresh.threshold = 300;
        platform::user::schedule([&] {
            EXPECT_TRUE(platform::user::dragTrackbar(GetDlgItem(fresh.m_hWnd, IDC_THRESHOLD_SLIDER), 5));
            EXPECT_TRUE(platform::user::click(GetDlgItem(fresh.m_hWnd, IDC_SWAP_SIGN)));
            way.leave(fresh.m_hWnd);
        });
        EXPECT_EQ(fresh.DoModal(), way.result);
        EXPECT_EQ(fresh.threshold, 100u);
        EXPECT_TRUE(fresh.swapSign);
        // The handle is cleared and no window with the dialog's title is left, so each round
        // starts without the previous window.
        EXPECT_EQ(fresh.m_hWnd, nullptr);
        EXPECT_EQ(FindWindowA(nullptr, "Additional Options"), nullptr);
    }
}

TEST_F(AxisOptionsDialogTest, ShowsTheTemplateAndIsOwnedByTheMainWindow)
{
    CWinApp app;
    // The fixture's dialog is built with a null parent, so its owner comes from the application's
    // main window, which has to be set before run().
    app.m_pMainWnd = &owner;
    // Starts as TRUE so that the check below fails if the step never ran.
    BOOL ownerEnabledDuring = TRUE;
    HWND ownerOfDialog = nullptr;
    std::string caption;
    run({[&] {
             ownerEnabledDuring = IsWindowEnabled(ownerWindow);
             ownerOfDialog = GetWindow(dialog.m_hWnd, GW_OWNER);
             caption = textOf(dialog.m_hWnd);
             EXPECT_EQ(textOf(control(IDC_SWAP_SIGN)), "Swap axis sign");
             EXPECT_EQ(textOf(control(IDOK)), "OK");
         },
         pressEnter()});
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_EQ(ownerOfDialog, ownerWindow);
    EXPECT_EQ(caption, "Additional Options");
    EXPECT_TRUE(IsWindowEnabled(ownerWindow));
}

}  // namespace
