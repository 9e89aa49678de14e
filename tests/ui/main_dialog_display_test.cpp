// What the main dialog shows: the applications, the selected application's assignments on the right
// controls, and the rate of each assigned function on its slider and percentage box.

#include "MainDialogTestSupport.h"

#include "platform/menu/Menu.h"

namespace maindialogtest {
namespace {

using MainDialogDisplayTest = MainDialogTest;

TEST_F(MainDialogDisplayTest, ListsTheApplicationsAndSelectsTheFirst)
{
    auto& sheet = addHandler("Sheet", {{"Zoom", 1}});
    addHandler("Viewer", {{"Page", 1}});
    registry.setDefaultHandler(&handlers[1]);
    open();

    EXPECT_EQ(entries(applicationList), (std::vector<std::string>{"Sheet", "Viewer"}));
    EXPECT_EQ(SendMessageA(control(applicationList), CB_GETCURSEL, 0, 0), 0);
    // The first application replaces whatever default the settings had named.
    EXPECT_EQ(registry.getCurrentHandler(), &sheet);
    EXPECT_EQ(registry.getDefaultHandler(), &sheet);
    EXPECT_EQ(registry.getDialogWindow(), window);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(textOf(window), "Vantorix Office");
    EXPECT_NE(GetMenu(window), nullptr);
    for (const AxisControls& axis : axes) {
        SCOPED_TRACE(axis.name);
        EXPECT_EQ(entries(axis.functions), (std::vector<std::string>{"No Action", "Zoom"}));
        EXPECT_EQ(SendMessageA(control(axis.rate), TBM_GETRANGEMIN, 0, 0), 1);
        EXPECT_EQ(SendMessageA(control(axis.rate), TBM_GETRANGEMAX, 0, 0), 20);
    }
}

TEST_F(MainDialogDisplayTest, EachAxisShowsItsOwnAssignmentOnItsOwnControls)
{
    // Every axis gets a different function with a different rate, so a control bound to the wrong
    // axis shows the wrong entry or percentage.
    addHandler("Sheet", {{"F1", 2}, {"F2", 4}, {"F3", 6}, {"F4", 8}, {"F5", 12}, {"F6", 14}}, {3, 1, 6, 2, 5, 4});
    open();

    const AxisShown expected[6] = {
        {3, 14, "70 %"}, {1, 18, "90 %"}, {6, 6, "30 %"}, {2, 16, "80 %"}, {5, 8, "40 %"}, {4, 12, "60 %"},
    };
    for (int axis = 0; axis < 6; ++axis) {
        SCOPED_TRACE(axes[axis].name);
        EXPECT_EQ(shown(axis), expected[axis]);
        EXPECT_EQ(textOf(control(axes[axis].label)), std::string(axes[axis].name) + " Axis");
    }
}

TEST_F(MainDialogDisplayTest, RateMapsToSliderAndPercentage)
{
    // Reloads above 19 come only from settings files: the text is formed from the position as it is,
    // while the slider holds at its end.
    const struct {
        std::uint32_t reload;
        LRESULT position;
        const char* percentage;
    } cases[] = {
        {16, 4, "20 %"}, {0, 20, "100 %"}, {1, 19, "95 %"},  {10, 10, "50 %"},
        {19, 1, "5 %"},  {20, 1, "0 %"},   {25, 1, "-25 %"},
    };
    auto& sheet = addHandler("Sheet", {{"Scroll", 0}});
    for (const auto& mapping : cases) {
        AppFunction function;
        function.setName("Scroll");
        function.rate.setReload(mapping.reload);
        sheet.addFunction(function);
    }
    open();

    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(cases[index].reload);
        const auto functionIndex = static_cast<std::int32_t>(index + 2);
        sheet.axisMap[4] = functionIndex;
        ASSERT_TRUE(pick(applicationList, 0));
        EXPECT_EQ(shown(4), (AxisShown{functionIndex, cases[index].position, cases[index].percentage}));
    }
}

TEST_F(MainDialogDisplayTest, UnassignedNoActionAndUnreachableAxesShowEntryZeroAtHalfRate)
{
    addHandler("Sheet", {{"Scroll", 4}, {"Far", 3, 8388607}, {"Too far", 3, 8388608}}, {0, -1, 2, 3, 1, 9});
    open();

    const AxisShown neutral{0, 10, "50 %"};
    EXPECT_EQ(shown(0), neutral);                     // "No Action"
    EXPECT_EQ(shown(1), neutral);                     // unassigned
    EXPECT_EQ(shown(2), (AxisShown{2, 17, "85 %"}));  // threshold at the limit still reads as assigned
    EXPECT_EQ(shown(3), neutral);                     // threshold beyond the limit reads as unassigned
    EXPECT_EQ(shown(4), (AxisShown{1, 16, "80 %"}));
    EXPECT_EQ(shown(5), neutral);  // an index the handler does not have
}

TEST_F(MainDialogDisplayTest, PickingAnotherApplicationShowsItAndMakesItCurrentAndDefault)
{
    addHandler("Sheet", {{"Zoom", 4}}, {1, 1, 1, 1, 1, 1});
    auto& viewer = addHandler("Viewer", {{"Page", 2}, {"Turn", 0}}, {-1, 2, -1, 1, -1, -1});
    open();

    ASSERT_TRUE(pick(applicationList, 1));

    EXPECT_EQ(registry.getCurrentHandler(), &viewer);
    EXPECT_EQ(registry.getDefaultHandler(), &viewer);
    EXPECT_EQ(entries(axes[2].functions), (std::vector<std::string>{"No Action", "Page", "Turn"}));
    EXPECT_EQ(shown(0), (AxisShown{0, 10, "50 %"}));
    EXPECT_EQ(shown(1), (AxisShown{2, 20, "100 %"}));
    EXPECT_EQ(shown(3), (AxisShown{1, 18, "90 %"}));
    // Showing an application assigns nothing.
    EXPECT_EQ(viewer.axisMap[0], -1);
}

TEST_F(MainDialogDisplayTest, SelectApplicationIgnoresIndicesBeyondTheList)
{
    auto& sheet = addHandler("Sheet", {{"Zoom", 4}}, {1, -1, -1, -1, -1, -1});
    open();
    registry.setCurrentHandler(nullptr);

    for (int index : {1, -1, 5}) {
        SCOPED_TRACE(index);
        dialog->selectApplication(index);
        EXPECT_EQ(SendMessageA(control(applicationList), CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(registry.getCurrentHandler(), nullptr);
    }
    dialog->selectApplication(0);
    EXPECT_EQ(registry.getCurrentHandler(), &sheet);
}

TEST_F(MainDialogDisplayTest, AnEmptyRegistryShowsEmptyListsAndEveryHandlerDoesNothing)
{
    open();

    EXPECT_TRUE(entries(applicationList).empty());
    for (int axis = 0; axis < 6; ++axis) {
        SCOPED_TRACE(axes[axis].name);
        EXPECT_TRUE(entries(axes[axis].functions).empty());
        EXPECT_EQ(shown(axis), (AxisShown{CB_ERR, 10, ""}));
    }
    EXPECT_EQ(registry.getCurrentHandler(), nullptr);

    // A modal options dialog would take this action; none opens, so it is still waiting afterwards.
    platform::user::schedule([] { platform::user::pressEscape(FindWindowA(nullptr, "Additional Options")); });
    for (const AxisControls& axis : axes) {
        EXPECT_TRUE(platform::user::click(control(axis.options)));
        EXPECT_TRUE(platform::user::dragTrackbar(control(axis.rate), 3));
        EXPECT_EQ(textOf(control(axis.percentage)), "");
    }
    dialog->onFunctionChanged();
    dialog->onApplicationChanged();
    EXPECT_EQ(platform::user::scheduledActions(), 1u);
    EXPECT_EQ(registry.getCurrentHandler(), nullptr);
}

TEST_F(MainDialogDisplayTest, ShowRateWritesTheBoxAndMovesTheSliderOfOneAxisOnly)
{
    addHandler("Sheet", {{"Zoom", 10}}, {1, 1, 1, 1, 1, 1});
    open();

    dialog->showRate(3, 7);
    dialog->showRate(6, 2);
    dialog->showRate(-1, 2);

    for (int axis = 0; axis < 6; ++axis) {
        SCOPED_TRACE(axes[axis].name);
        EXPECT_EQ(shown(axis), axis == 3 ? (AxisShown{1, 7, "35 %"}) : (AxisShown{1, 10, "50 %"}));
    }
}

}  // namespace
}  // namespace maindialogtest
