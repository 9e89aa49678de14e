// The main dialog's lists are narrower than many of the names they hold; each list drops down wide
// enough to show every entry whole beside its scroll bar.

#include "MainDialogTestSupport.h"

#include "handlers/automation/DispatchRegistry.h"
#include "handlers/excel/CExcelApp.h"
#include "handlers/navigator/CNavigatorApp.h"
#include "handlers/powerpoint/CPowerPointApp.h"
#include "handlers/word/CWordApp.h"
#include "platform/controls/ControlPainting.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/SystemMetrics.h"

namespace maindialogtest {
namespace {

class DropDownWidthTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        // A skip in SetUp also keeps the test body from running, so no widths are compared without
        // a font.
        if (!platform::gdi::FontEngine::instance().hasFont())
            GTEST_SKIP() << "no TrueType font installed: texts have no width";
    }

    // How wide the entry is written in the list's font.
    static int textWidth(HWND list, const std::string& text)
    {
        HDC dc = GetDC(list);
        // The device context does not come with the control's font, so it is selected before
        // measuring and the previous one is put back before the release.
        HGDIOBJ previous = SelectObject(dc, platform::controls::fontOf(list));
        SIZE extent{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, previous);
        ReleaseDC(list, dc);
        return extent.cx;
    }

    // Every entry of the list that the dropped list cuts, with what it needs.
    std::string entriesCutOff(int listId) const
    {
        HWND list = control(listId);
        const auto droppedWidth = SendMessageA(list, CB_GETDROPPEDWIDTH, 0, 0);
        std::string cut;
        // Text and scroll bar together have to stay strictly below the dropped width. With a bar
        // of 17 and a list of 200, a text of 182 passes and one of 183 is reported.
        for (const std::string& entry : entries(listId))
            if (textWidth(list, entry) + GetSystemMetrics(SM_CXVSCROLL) >= droppedWidth)
                cut += '"' + entry + "\" needs " + std::to_string(textWidth(list, entry)) + " of " +
                       std::to_string(droppedWidth) + "\n";
        return cut;
    }
};

TEST_F(DropDownWidthTest, EveryNameOfTheBuiltInApplicationsShowsWholeWhenItsListDropsDown)
{
    // The handlers take the registry when they are built and have to exist before open(), which
    // fills the application list.
    DispatchRegistry dispatchRegistry;
    CExcelApp excel(registry, dispatchRegistry);
    CPowerPointApp powerPoint(registry, dispatchRegistry);
    CWordApp word(registry, dispatchRegistry);
    CNavigatorApp navigator(registry, &dispatchRegistry);
    open();

    EXPECT_EQ(entriesCutOff(applicationList), "");
    const auto applications = static_cast<int>(entries(applicationList).size());
    // Stops the loop below from passing on an empty or short list.
    ASSERT_EQ(applications, 4);
    for (int application = 0; application < applications; ++application) {
        // Picking an application refills the function lists, so their widths are checked again
        // after each pick.
        ASSERT_TRUE(pick(applicationList, application));
        for (const AxisControls& axis : axes)
            EXPECT_EQ(entriesCutOff(axis.functions), "")
                << entries(applicationList)[application] << ", axis " << axis.name;
    }
    dialog.reset();  // before the handlers it lists go
}

TEST_F(DropDownWidthTest, ListsOfShortNamesDropDownAsWideAsTheBox)
{
    addHandler("Sheet", {{"Zoom", 1}, {"Up", 1}});
    open();

    // The lists do not shrink to their short texts. A client rectangle starts at 0, so box.right
    // is the width of the closed box.
    for (int listId : {applicationList, axes[0].functions, axes[5].functions}) {
        RECT box{};
        GetClientRect(control(listId), &box);
        EXPECT_EQ(SendMessageA(control(listId), CB_GETDROPPEDWIDTH, 0, 0), box.right) << listId;
    }
}

TEST_F(DropDownWidthTest, ChoosingAnotherApplicationFitsTheListsToItsNames)
{
    addHandler("Sheet", {{"Zoom", 1}});
    addHandler("Viewer", {{"Browse through every page of the document, one at a time", 1}});
    open();
    // The first application is selected on opening, so this is the width that goes with its short
    // names.
    const auto shortWidth = SendMessageA(control(axes[2].functions), CB_GETDROPPEDWIDTH, 0, 0);

    ASSERT_TRUE(pick(applicationList, 1));
    EXPECT_GT(SendMessageA(control(axes[2].functions), CB_GETDROPPEDWIDTH, 0, 0), shortWidth);
    EXPECT_EQ(entriesCutOff(axes[2].functions), "");

    // Going back has to narrow the list again; a width that only ever grew would pass the checks
    // above but fail here.
    ASSERT_TRUE(pick(applicationList, 0));
    EXPECT_EQ(SendMessageA(control(axes[2].functions), CB_GETDROPPEDWIDTH, 0, 0), shortWidth);
}

}  // namespace
}  // namespace maindialogtest
