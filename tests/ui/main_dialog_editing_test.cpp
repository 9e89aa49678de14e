// What the user's choices do to the selected application: function assignments, rates and the axis
// options.

#include "MainDialogTestSupport.h"

#include "platform/input/Keyboard.h"

namespace maindialogtest {
namespace {

class MainDialogEditingTest : public MainDialogTest {
protected:
    coretest::TestHandler& addSheet()
    {
        return addHandler("Sheet", {{"Zoom", 4}, {"Scroll", 10, 50}, {"Page", 16}}, {1, 2, 0, -1, 3, -1});
    }

    std::array<std::int32_t, 6> axisMapOf(const CAppHandler& handler) const
    {
        std::array<std::int32_t, 6> map{};
        std::copy(std::begin(handler.axisMap), std::end(handler.axisMap), map.begin());
        return map;
    }
};

TEST_F(MainDialogEditingTest, PickingAFunctionReassignsAllSixAxesFromTheirLists)
{
    auto& sheet = addSheet();
    open();
    // Changed behind the dialog's back: the next pick in any list puts back what the lists show.
    sheet.axisMap[3] = 2;
    sheet.axisMap[5] = 2;

    ASSERT_TRUE(pick(axes[2].functions, 3));

    EXPECT_EQ(axisMapOf(sheet), (std::array<std::int32_t, 6>{1, 2, 3, 0, 3, 0}));
    EXPECT_EQ(shown(2), (AxisShown{3, 4, "20 %"}));
    EXPECT_EQ(shown(3), (AxisShown{0, 10, "50 %"}));

    ASSERT_TRUE(pick(axes[0].functions, 0));
    EXPECT_EQ(sheet.axisMap[0], 0);
    EXPECT_EQ(shown(0), (AxisShown{0, 10, "50 %"}));
    // Texts are never touched by the dialog's assignments.
    EXPECT_STREQ(sheet.functions[1].text, "");
}

TEST_F(MainDialogEditingTest, ReleasingASliderSetsTheRateOfEveryAssignedAxis)
{
    auto& sheet = addSheet();
    open();
    sheet.functions[2].rate.setCurrent(3);
    // A box of an axis without function is never rewritten by a release.
    SetWindowTextA(control(axes[2].percentage), "untouched");

    ASSERT_TRUE(release(1, 7));

    EXPECT_EQ(sheet.functions[2].rate.reload, 13u);
    EXPECT_EQ(sheet.functions[2].rate.current, 13u);
    EXPECT_EQ(shown(1), (AxisShown{2, 7, "35 %"}));
    EXPECT_EQ(textOf(control(axes[2].percentage)), "untouched");
    // The released slider's neighbours keep their rates: their sliders stood where the rates put them.
    EXPECT_EQ(sheet.functions[1].rate.reload, 4u);
    EXPECT_EQ(sheet.functions[3].rate.reload, 16u);

    const struct {
        LONG position;
        std::uint32_t reload;
        const char* percentage;
    } ends[] = {{20, 0, "100 %"}, {1, 19, "5 %"}, {0, 19, "5 %"}, {30, 0, "100 %"}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.position);
        ASSERT_TRUE(release(4, end.position));
        EXPECT_EQ(sheet.functions[3].rate.reload, end.reload);
        EXPECT_EQ(textOf(control(axes[4].percentage)), end.percentage);
    }
}

TEST_F(MainDialogEditingTest, TheSameFunctionOnTwoAxesEndsWithTheRateOfTheLaterAxis)
{
    auto& sheet = addHandler("Sheet", {{"Zoom", 10}}, {1, -1, 1, -1, -1, -1});
    open();

    ASSERT_TRUE(release(0, 5));

    // X is processed first (reload 15), then Z, whose slider still stands at 10.
    EXPECT_EQ(sheet.functions[1].rate.reload, 10u);
    EXPECT_EQ(shown(0), (AxisShown{1, 5, "25 %"}));
    EXPECT_EQ(shown(2), (AxisShown{1, 10, "50 %"}));

    ASSERT_TRUE(release(2, 8));
    EXPECT_EQ(sheet.functions[1].rate.reload, 12u);
}

TEST_F(MainDialogEditingTest, KeyboardMovesChangeNoRateUntilSomeSliderIsReleased)
{
    auto& sheet = addSheet();
    open();

    ASSERT_TRUE(platform::user::moveTrackbarByKey(control(axes[0].rate), VK_END));
    EXPECT_EQ(sheet.functions[1].rate.reload, 4u);
    EXPECT_EQ(shown(0), (AxisShown{1, 20, "80 %"}));

    // A release anywhere takes every slider as it stands.
    ASSERT_TRUE(release(4, 4));
    EXPECT_EQ(sheet.functions[1].rate.reload, 0u);
    EXPECT_EQ(textOf(control(axes[0].percentage)), "100 %");

    // A pick in a function list shows every slider from the rates again, dropping keyboard moves.
    ASSERT_TRUE(platform::user::moveTrackbarByKey(control(axes[1].rate), VK_HOME));
    ASSERT_TRUE(pick(axes[3].functions, 0));
    EXPECT_EQ(shown(1), (AxisShown{2, 10, "50 %"}));
    EXPECT_EQ(sheet.functions[2].rate.reload, 10u);
}

TEST_F(MainDialogEditingTest, TheOptionsButtonEditsThresholdAndSignSwapOfTheAssignedFunction)
{
    auto& sheet = addSheet();
    open();
    std::string shownThreshold;
    platform::user::schedule([&] {
        HWND options = FindWindowA(nullptr, "Additional Options");
        shownThreshold = textOf(GetDlgItem(options, 1037));
        EXPECT_TRUE(platform::user::dragTrackbar(GetDlgItem(options, 1036), 7));
        EXPECT_TRUE(platform::user::tickCheckBox(GetDlgItem(options, 1035), true));
        EXPECT_TRUE(platform::user::pressEscape(options));
    });

    ASSERT_TRUE(platform::user::click(control(axes[1].options)));

    EXPECT_EQ(shownThreshold, "50");
    EXPECT_EQ(sheet.functions[2].threshold, 140u);
    EXPECT_TRUE(sheet.functions[2].swapSign);
    EXPECT_EQ(sheet.functions[1].threshold, 0u);
    EXPECT_FALSE(sheet.functions[1].swapSign);
    EXPECT_EQ(platform::user::scheduledActions(), 0u);
}

TEST_F(MainDialogEditingTest, TheOptionsButtonDoesNothingWithoutAFunction)
{
    auto& sheet = addSheet();
    open();
    // Would close an options dialog if one opened; it is still waiting at the end.
    platform::user::schedule([] { platform::user::pressEscape(FindWindowA(nullptr, "Additional Options")); });

    EXPECT_TRUE(platform::user::click(control(axes[2].options)));  // "No Action"
    EXPECT_TRUE(platform::user::click(control(axes[3].options)));  // unassigned, shown as "No Action"
    SendMessageA(control(axes[5].functions), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_TRUE(platform::user::click(control(axes[5].options)));  // no selection
    dialog->openAxisOptions(6);

    EXPECT_EQ(platform::user::scheduledActions(), 1u);
    EXPECT_EQ(sheet.functions[0].threshold, 0u);
}

TEST_F(MainDialogEditingTest, AListWithoutSelectionCountsAsNoActionAndIsNotAssigned)
{
    auto& sheet = addSheet();
    open();
    SendMessageA(control(axes[1].functions), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetWindowTextA(control(axes[1].percentage), "untouched");

    ASSERT_TRUE(release(1, 3));
    EXPECT_EQ(textOf(control(axes[1].percentage)), "untouched");
    EXPECT_EQ(sheet.functions[2].rate.reload, 10u);

    ASSERT_TRUE(pick(axes[0].functions, 2));
    EXPECT_EQ(shown(1), (AxisShown{CB_ERR, 10, "50 %"}));
    // The unselected list passes no index, and the axis keeps its assignment.
    EXPECT_EQ(sheet.axisMap[1], 2);
    EXPECT_EQ(sheet.axisMap[0], 2);
}

}  // namespace
}  // namespace maindialogtest
