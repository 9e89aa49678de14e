/*
 * Tests the combo box as a list of entries, a current selection and the text it shows. Each test
 * starts with the three entries added in SetUp, at indexes 0 to 2, and with nothing selected.
 * Messages sent by the program change the selection silently, while pickComboEntry acts as the
 * user and makes the parent receive CBN_SELCHANGE. A CBS_DROPDOWN box shows its text in an edit
 * child, but a CBS_DROPDOWNLIST box has no such child and shows it as its own window text.
 */
#include "ControlsFixture.h"

#include "platform/gdi/Gdi.h"
#include "platform/input/ControlInput.h"

#include <string>

namespace {

class ComboBoxTest : public ControlsTest {
protected:
    void SetUp() override
    {
        // Must come first, because the box is created as a child of the window the base fixture
        // sets up.
        ControlsTest::SetUp();
        combo = control(WC_COMBOBOXA, CBS_DROPDOWN | WS_VSCROLL, 1004, "", 160, 120);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a null box.
        ASSERT_NE(combo, nullptr);
        for (const char* entry : {"No Action", "Zoom", "Scroll"})
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }

    // Returns "<error>" for a bad index, so a missing entry can be told from an empty one.
    // CB_GETLBTEXT is given no buffer size, so entries must stay under 64 characters.
    std::string entry(WPARAM index) const
    {
        char buffer[64] = {};
        const LRESULT length = SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buffer));
        return length == CB_ERR ? "<error>" : std::string(buffer, static_cast<std::size_t>(length));
    }

    std::string shownText() const
    {
        char buffer[64] = {};
        GetWindowTextA(GetWindow(combo, GW_CHILD), buffer, sizeof buffer);
        return buffer;
    }

    HWND combo = nullptr;
};

TEST_F(ComboBoxTest, EntriesKeepTheirOrderAndText)
{
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    // CB_ADDSTRING answers with the index of the new entry, which is 3 after 0, 1 and 2.
    EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("  Page  Down ")), 3);
    EXPECT_EQ(entry(0), "No Action");
    EXPECT_EQ(entry(3), "  Page  Down ");
    // All spaces count: 2 + 4 + 2 + 4 + 1 = 13.
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 3, 0), 13);
    EXPECT_EQ(entry(4), "<error>");
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 4, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(-1), 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, 0), CB_ERR);
}

TEST_F(ComboBoxTest, SelectionShowsInTheEditChildAndAnUnknownIndexClearsIt)
{
    HWND edit = GetWindow(combo, GW_CHILD);
    ASSERT_NE(edit, nullptr);
    char className[16] = {};
    GetClassNameA(edit, className, sizeof className);
    EXPECT_STREQ(className, "Edit");
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);

    // The rows run in order on the same box. Index 3 is past the end, so it must wipe the "Scroll"
    // left by the row before it, and -1 wipes "No Action" in the same way. Both answer CB_ERR.
    const struct {
        WPARAM index;
        LRESULT result;
        const char* shown;
    } cases[] = {
        {1, 1, "Zoom"}, {2, 2, "Scroll"}, {3, CB_ERR, ""}, {0, 0, "No Action"}, {static_cast<WPARAM>(-1), CB_ERR, ""}};
    for (const auto& select : cases) {
        EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, select.index, 0), select.result);
        EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), select.result);
        EXPECT_EQ(shownText(), select.shown);
    }
}

TEST_F(ComboBoxTest, ResetRemovesEntriesAndSelection)
{
    // Select something first, so that the reset has a selection and a shown text to remove.
    SendMessageA(combo, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(SendMessageA(combo, CB_RESETCONTENT, 0, 0), CB_OKAY);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(shownText(), "");
}

TEST_F(ComboBoxTest, OnlyTheUsersPickNotifiesTheParent)
{
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    EXPECT_TRUE(commands().empty());

    ASSERT_TRUE(platform::user::pickComboEntry(combo, 2));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(commands(), (std::vector<std::pair<int, int>>{{1004, CBN_SELCHANGE}}));
    // The lParam of the command carries the handle of the box that sent it.
    EXPECT_EQ(parentRecorder.only(WM_COMMAND)[0].lParam, reinterpret_cast<LPARAM>(combo));
}

TEST_F(ComboBoxTest, PicksThatCannotHappenDoNothing)
{
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    EXPECT_FALSE(platform::user::pickComboEntry(combo, 3));
    EXPECT_FALSE(platform::user::pickComboEntry(combo, -1));
    EnableWindow(combo, FALSE);
    EXPECT_FALSE(platform::user::pickComboEntry(combo, 0));
    EnableWindow(combo, TRUE);
    // The parent is a live, enabled window but not a combo box, so the pick is refused.
    EXPECT_FALSE(platform::user::pickComboEntry(parent, 0));
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(commands().empty());
}

TEST_F(ComboBoxTest, ClosedBoxIsOneLineHighAndADropDownListHasNoEditField)
{
    RECT area{};
    GetClientRect(combo, &area);
    EXPECT_EQ(area.right, 160);
    // The height of 120 given at creation includes the dropped list; the closed box takes up only
    // its one line.
    EXPECT_LT(area.bottom, 30);
    HWND list = control(WC_COMBOBOXA, CBS_DROPDOWNLIST, 1005, "", 100, 100);
    EXPECT_EQ(GetWindow(list, GW_CHILD), nullptr);
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Only"));
    SendMessageA(list, CB_SETCURSEL, 0, 0);
    char text[16] = {};
    GetWindowTextA(list, text, sizeof text);
    EXPECT_STREQ(text, "Only");
}

TEST_F(ComboBoxTest, TheDroppedListIsNeverNarrowerThanTheBox)
{
    // The box is 160 wide and that is the lower limit: 159 is raised to 160, while 161 is kept.
    // The last row shows that an earlier, wider setting does not linger.
    const struct {
        WPARAM asked;
        LRESULT width;
    } cases[] = {{0, 160}, {300, 300}, {159, 160}, {161, 161}, {0, 160}};
    EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0), 160);
    for (const auto& dropped : cases) {
        EXPECT_EQ(SendMessageA(combo, CB_SETDROPPEDWIDTH, dropped.asked, 0), dropped.width) << dropped.asked;
        EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0), dropped.width) << dropped.asked;
    }
}

TEST_F(ComboBoxTest, TheFontGivenToTheBoxIsTheFontOfItsEditField)
{
    HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    EXPECT_EQ(SendMessageA(combo, WM_GETFONT, 0, 0), 0);
    SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(combo, WM_GETFONT, 0, 0)), font);
    // The box has to hand its font on to the edit child, which is a window of its own and would
    // otherwise keep the default.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(GetWindow(combo, GW_CHILD), WM_GETFONT, 0, 0)), font);
    DeleteObject(font);
}

}  // namespace
