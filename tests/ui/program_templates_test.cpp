/*
 * Builds the program's dialogs and main menu from their resource templates and checks the result
 * through ordinary window and menu queries: class, text, style bits, position and command ids. The
 * fixture creates dialogs owned by the test's window and offers small readers for class, style and
 * position, which the dialog tests apply to controls fetched by id. Static labels are instead
 * searched for by their text. The menu test needs no dialog and reads the loaded menu directly.
 */
#include "UiTestSupport.h"

#include "platform/controls/Controls.h"
#include "platform/dialog/Dialog.h"
#include "platform/menu/Menu.h"
#include "ui/resources/ResourceIds.h"

#include <cstring>

namespace {

class ProgramTemplatesTest : public UiTest {
protected:
    // A failure is recorded with the template's number but does not stop the test; a caller that
    // cannot go on with null has to assert on it itself.
    HWND create(UINT templateId)
    {
        HWND dialog =
            CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), ownerWindow, nullptr, 0);
        EXPECT_NE(dialog, nullptr) << "template " << templateId;
        return dialog;
    }

    static std::string classOf(HWND window)
    {
        char name[32] = {};
        GetClassNameA(window, name, sizeof name);
        return name;
    }
    static LONG_PTR style(HWND window) { return GetWindowLongPtrA(window, GWL_STYLE); }

    // The control's rectangle in the dialog's client area, in dialog units.
    static RECT inDialogUnits(HWND dialog, HWND control)
    {
        RECT dialogArea{}, controlArea{};
        GetWindowRect(dialog, &dialogArea);
        GetWindowRect(control, &controlArea);
        // MapDialogRect turns 4 by 8 dialog units into the pixel size of one base unit of the
        // dialog's font. If that gave 6 by 13, a control 188 pixels from the left would be at 188
        // * 4 / 6 = 125 units, the fraction dropped. The right and bottom of the result stay 0, so
        // only left and top may be read.
        RECT units{0, 0, 4, 8};
        MapDialogRect(dialog, &units);
        return {(controlArea.left - dialogArea.left) * 4 / units.right,
                (controlArea.top - dialogArea.top) * 8 / units.bottom, 0, 0};
    }
};

TEST_F(ProgramTemplatesTest, MainDialogHasEveryAxisControlOfItsKind)
{
    HWND dialog = create(IDD_MAIN_DIALOG);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog), "Vantorix Office");
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_NE(GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    EXPECT_NE(style(dialog) & WS_MINIMIZEBOX, 0);
    EXPECT_EQ(style(dialog) & WS_MAXIMIZEBOX, 0);
    // The ids do not follow the order of the axes: the lists run 1004, 1005, 1003, 1007, 1008,
    // 1006. Each row therefore spells out its own, as an offset from the X row would land on
    // another axis's control.
    const struct {
        const char* label;
        int labelId, listId, rateId, percentId, optionsId;
    } axes[] = {
        {"X Axis", 1040, 1004, 1013, 1020, 1022}, {"Y Axis", 1041, 1005, 1014, 1024, 1028},
        {"Z Axis", 1042, 1003, 1015, 1026, 1029}, {"A Axis", 1043, 1007, 1016, 1023, 1030},
        {"B Axis", 1044, 1008, 1017, 1025, 1031}, {"C Axis", 1045, 1006, 1018, 1027, 1032},
    };
    for (const auto& axis : axes) {
        SCOPED_TRACE(axis.label);
        HWND label = GetDlgItem(dialog, axis.labelId);
        EXPECT_EQ(textOf(label), axis.label);
        // Button kinds are numbers in the low bits, not separate flags, so the whole field is
        // masked out and compared. Testing single bits would confuse kinds that share them, such
        // as 3 (auto check box) and 11 (owner-drawn).
        EXPECT_EQ(style(label) & BS_TYPEMASK, BS_OWNERDRAW);
        EXPECT_FALSE(IsWindowEnabled(label));
        HWND list = GetDlgItem(dialog, axis.listId);
        EXPECT_EQ(classOf(list), "ComboBox");
        EXPECT_EQ(style(list) & CBS_TYPEMASK, CBS_DROPDOWN);
        // The first child of a combo box that can be typed into is its edit field; a pure
        // drop-down list has none.
        EXPECT_EQ(classOf(GetWindow(list, GW_CHILD)), "Edit");
        HWND rate = GetDlgItem(dialog, axis.rateId);
        EXPECT_EQ(classOf(rate), "msctls_trackbar32");
        EXPECT_EQ(style(rate) & (TBS_BOTH | TBS_NOTICKS), TBS_BOTH | TBS_NOTICKS);
        HWND percent = GetDlgItem(dialog, axis.percentId);
        EXPECT_EQ(classOf(percent), "Edit");
        // Comparing with the same mask demands all three bits and ignores the rest of the style; a
        // test for non-zero would pass with just one of them.
        EXPECT_EQ(style(percent) & (ES_READONLY | WS_BORDER | ES_AUTOHSCROLL),
                  ES_READONLY | WS_BORDER | ES_AUTOHSCROLL);
        EXPECT_EQ(textOf(GetDlgItem(dialog, axis.optionsId)), ">");
    }
    HWND picture = GetDlgItem(dialog, IDC_PICTURE);
    EXPECT_EQ(style(picture) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_FALSE(IsWindowEnabled(picture));
    EXPECT_EQ(style(picture) & WS_TABSTOP, 0);
    EXPECT_EQ(classOf(GetWindow(GetDlgItem(dialog, IDC_APPLICATION_LIST), GW_CHILD)), "Edit");
    const RECT x = inDialogUnits(dialog, GetDlgItem(dialog, IDC_OPTIONS_X));
    EXPECT_EQ(x.left, 125);
    EXPECT_EQ(x.top, 137);
    // These labels are found by class and whole text among the dialog's direct children, so a
    // change of wording in the template has to be made here too.
    EXPECT_NE(FindWindowExA(dialog, nullptr, "Static", "Prefered Application"), nullptr);
    EXPECT_NE(FindWindowExA(dialog, nullptr, "Static", "of the six inputs (X,Z,Y,A,B and C axes)"), nullptr);
}

TEST_F(ProgramTemplatesTest, AxisOptionsAndAboutTemplates)
{
    HWND options = create(IDD_AXIS_OPTIONS);
    EXPECT_EQ(textOf(options), "Additional Options");
    EXPECT_NE(FindWindowExA(options, nullptr, "Static", "Cap movement absorption "), nullptr);
    EXPECT_EQ(style(GetDlgItem(options, IDC_SWAP_SIGN)) & BS_TYPEMASK, BS_AUTOCHECKBOX);
    EXPECT_EQ(style(GetDlgItem(options, IDOK)) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_NE(style(GetDlgItem(options, IDC_THRESHOLD_TEXT)) & ES_READONLY, 0);

    HWND about = create(IDD_ABOUTBOX);
    EXPECT_EQ(textOf(about), "About Vantorix Office");
    EXPECT_FALSE(IsWindowVisible(about));
    HWND picture = GetDlgItem(about, IDC_ABOUT_PICTURE);
    // BS_PUSHBUTTON is 0, so it can only be checked by comparing the masked field, not by testing
    // a bit.
    EXPECT_EQ(style(picture) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_FALSE(IsWindowEnabled(picture));
    EXPECT_EQ(textOf(GetDlgItem(about, IDC_ABOUT_OK)), "Ok");
    for (const char* text : {"Version:", "1.0.0", "Build:", "12"})
        EXPECT_NE(FindWindowExA(about, nullptr, "Static", text), nullptr) << text;
}

TEST_F(ProgramTemplatesTest, MainMenuHasTheCommandsInTheirPlaces)
{
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAIN_MENU));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 5);
    const struct {
        int position;
        const char* text;
        std::vector<UINT> commands;  // of the pop-up; -1 for separators
    } popups[] = {
        {0, "File", {32777, static_cast<UINT>(-1), 32778, 32779, static_cast<UINT>(-1), 32774}},
        {1, "Setting Generator", {32782}},
        {2, "Plugins", {32784}},
    };
    char text[64] = {};
    for (const auto& popup : popups) {
        GetMenuStringA(menu, static_cast<UINT>(popup.position), text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, popup.text);
        HMENU items = GetSubMenu(menu, popup.position);
        std::vector<UINT> commands;
        for (int i = 0; i < GetMenuItemCount(items); ++i)
            commands.push_back(GetMenuItemID(items, i));
        EXPECT_EQ(commands, popup.commands) << popup.text;
    }
    // A search by command also looks inside the pop-ups, so the bar's handle finds 32782 although
    // it sits in the second pop-up.
    GetMenuStringA(menu, 32782, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Create Application Default Settings");
    // Positions 3 and 4 are commands on the bar itself; an entry that opened a pop-up would give
    // -1 here.
    EXPECT_EQ(GetMenuItemID(menu, 3), 32776u);
    EXPECT_EQ(GetMenuItemID(menu, 4), 57670u);
    GetMenuStringA(menu, 4, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Help");
    EXPECT_NE(GetMenuState(menu, 4, MF_BYPOSITION) & MF_HELP, 0u);
    // The menu was never attached to a window, so no window destroys it.
    DestroyMenu(menu);
}

}  // namespace
