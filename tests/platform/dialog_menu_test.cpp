/*
 * Registers a menu template as a resource, loads it and checks lookup, choosing and ownership. A
 * chosen command is posted to the window rather than sent, so it reaches the recorder only when
 * messages are pumped. Once attached, a menu lives and dies with its window.
 */
#include "DesktopFixture.h"

#include "platform/input/ControlInput.h"
#include "platform/menu/Menu.h"
#include "platform/resources/Resources.h"

#include <string>

namespace {

// Covers each kind of entry the tests need: a pop-up, plain commands inside it and on the bar, a
// separator, a greyed command and a help item.
const platform::MenuTemplate menuBar{{
    {"File",
     0,
     MF_POPUP,
     {{"Load", 32777, MF_STRING, {}},
      {"", 0, MF_SEPARATOR, {}},
      {"Exit", 32774, MF_STRING, {}},
      {"Later", 32790, MF_GRAYED, {}}}},
    {"About", 32776, MF_STRING, {}},
    {"&Help", 57670, MF_STRING | MF_HELP, {}},
}};

class MenuTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // The entry only points at the template, which is a namespace constant and so outlasts
        // each test.
        const platform::ResourceEntry entry{RT_MENU, MAKEINTRESOURCEA(130), &menuBar, sizeof menuBar};
        platform::registerResources(GetModuleHandleA(nullptr), {&entry, 1});
        window = topLevel("With menu", &recorder);
    }

    // The last argument decides whether the item is a position or a command id.
    std::string text(HMENU menu, UINT item, UINT by) const
    {
        char buffer[32] = {};
        GetMenuStringA(menu, item, buffer, sizeof buffer, by);
        return buffer;
    }

    Recorder recorder;
    HWND window = nullptr;
};

TEST_F(MenuTest, LoadedMenuHasTheTemplatesItems)
{
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(130));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    HMENU file = GetSubMenu(menu, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(GetMenuItemID(file, 0), 32777u);
    EXPECT_EQ(GetMenuItemID(file, 1), static_cast<UINT>(-1));  // the separator
    EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(-1));  // the pop-up
    EXPECT_EQ(GetMenuItemID(menu, 1), 32776u);
    EXPECT_EQ(text(menu, 0, MF_BYPOSITION), "File");
    // Looked up from the bar by command, the search goes down into the File pop-up.
    EXPECT_EQ(text(menu, 32774, MF_BYCOMMAND), "Exit");
    EXPECT_NE(GetMenuState(menu, 57670, MF_BYCOMMAND) & MF_HELP, 0u);
    EXPECT_EQ(GetMenuState(menu, 4711, MF_BYCOMMAND), static_cast<UINT>(-1));
    // About is a plain command and has no submenu.
    EXPECT_EQ(GetSubMenu(menu, 1), nullptr);
    EXPECT_EQ(GetMenuItemID(menu, 7), static_cast<UINT>(-1));
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(menu));
    // Destroying the bar takes its pop-ups along.
    EXPECT_FALSE(IsMenu(file));
    EXPECT_EQ(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(131)), nullptr);
}

TEST_F(MenuTest, ChoosingACommandPostsItToTheWindow)
{
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(130));
    ASSERT_TRUE(SetMenu(window, menu));
    EXPECT_EQ(GetMenu(window), menu);
    for (UINT command : {32777u, 32776u, 57670u}) {
        ASSERT_TRUE(platform::user::chooseMenuCommand(window, command));
        // Nothing may have arrived before the pump: the recorder is empty, or its last command is
        // from the previous round.
        EXPECT_TRUE(recorder.only(WM_COMMAND).empty() || recorder.only(WM_COMMAND).back().wParam != command);
        platform::pumpMessages();
        ASSERT_FALSE(recorder.only(WM_COMMAND).empty());
        // A zero high word marks a menu choice, and a zero lParam says that no control sent it.
        EXPECT_EQ(recorder.only(WM_COMMAND).back().wParam, MAKEWPARAM(command, 0));
        EXPECT_EQ(recorder.only(WM_COMMAND).back().lParam, 0);
    }
}

TEST_F(MenuTest, CommandsThatAreNotThereOrGreyedCannotBeChosen)
{
    EXPECT_FALSE(platform::user::chooseMenuCommand(window, 32777));  // no menu yet
    SetMenu(window, LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(130)));
    EXPECT_FALSE(platform::user::chooseMenuCommand(window, 32790));
    EXPECT_FALSE(platform::user::chooseMenuCommand(window, 4711));
    // The return value is the state before the change, so it reads as enabled although the item is
    // now grey.
    EXPECT_EQ(EnableMenuItem(GetMenu(window), 32774, MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_FALSE(platform::user::chooseMenuCommand(window, 32774));
    EnableWindow(window, FALSE);
    // This command is not greyed, so the refusal comes from the disabled window.
    EXPECT_FALSE(platform::user::chooseMenuCommand(window, 32777));
    // Without the pump a command posted by mistake would go unnoticed.
    platform::pumpMessages();
    EXPECT_TRUE(recorder.only(WM_COMMAND).empty());
}

TEST_F(MenuTest, WindowOwnsItsMenu)
{
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(130));
    SetMenu(window, menu);
    DestroyWindow(window);
    EXPECT_EQ(GetMenu(window), nullptr);
    EXPECT_FALSE(IsMenu(menu));
    // A destroyed window cannot take a new menu.
    EXPECT_FALSE(SetMenu(window, CreateMenu()));
}

}  // namespace
