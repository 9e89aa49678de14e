// Reading the desktop into a snapshot on the user-interface thread: windows with their controls and
// menus, stand-in applications, message boxes, and the handler that receives motion.

#include "web/live/DesktopReader.h"

#include "desktop/apps/PostedMessageStandIns.h"
#include "desktop/apps/RunningStandIns.h"
#include "platform/controls/Controls.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/FileDialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/WindowPainting.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "platform/menu/Menu.h"
#include "platform/shell/Shell.h"
#include "platform/window/ForeignWindows.h"
#include "platform/window/Window.h"
#include "tests/web/WebDesktopTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace web;
using web::fixtures::value;

class DesktopReaderTest : public fixtures::WebDesktopTest {
protected:
    // One window with the controls and menus that several tests share. They find the parts by id,
    // so an id, caption or style changed here must be changed in their expectations as well. The
    // window comes from makeWindow and is therefore destroyed by the fixture, and its children go
    // with it.
    HWND makeSettingsWindow()
    {
        const HWND window = makeWindow("Settings", WS_POPUP | WS_VISIBLE);
        const HWND combo = makeChild(window, "ComboBox", "", CBS_DROPDOWN, 1002, 10, 10);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Excel"));
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Word"));
        // The index counts from 0, so 1 is the second entry. The entries have to be there first:
        // selecting past the end of the list leaves nothing selected.
        SendMessageA(combo, CB_SETCURSEL, 1, 0);
        const HWND slider = makeChild(window, "msctls_trackbar32", "", TBS_BOTH | TBS_NOTICKS, 1013, 10, 40);
        // The low word is the minimum and the high word the maximum, so the slider runs from 1 to
        // 20 and the position 7 lies inside.
        SendMessageA(slider, TBM_SETRANGE, FALSE, MAKELPARAM(1, 20));
        SendMessageA(slider, TBM_SETPOS, TRUE, 7);
        const HWND check = makeChild(window, "Button", "Swap axis sign", BS_AUTOCHECKBOX, 1035, 10, 70);
        SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
        makeChild(window, "Button", "OK", BS_DEFPUSHBUTTON, IDOK, 10, 100);
        // Both the empty caption and WS_DISABLED matter: together they make the reader report a
        // picture and not a push button. The picture test below draws on this control.
        makeChild(window, "Button", "", BS_PUSHBUTTON | WS_DISABLED, 1050, 10, 130);
        makeChild(window, "Edit", "50 %", ES_READONLY, 1020, 10, 160);
        makeChild(window, "Static", "", SS_ETCHEDFRAME, -1, 0, 0);

        const HMENU bar = CreateMenu();
        const HMENU file = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, 32777, "Load Setting");
        AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(file, MF_STRING | MF_GRAYED, 32774, "Exit");
        // With MF_POPUP the id argument carries the handle of the submenu, so this entry has no
        // command of its own.
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(file), "File");
        AppendMenuA(bar, MF_STRING, 32776, "About");
        AppendMenuA(bar, MF_STRING | MF_HELP, 57670, "&Help");
        // Once set, the menu belongs to the window and is destroyed with it, which is why no test
        // calls DestroyMenu.
        SetMenu(window, bar);
        return window;
    }
};

TEST_F(DesktopReaderTest, ControlsAreReadWithTheirKindPlaceAndState)
{
    const HWND window = makeSettingsWindow();
    const Snapshot snapshot = reader.read();
    const WindowState* state = find(snapshot, window);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->kind, WindowKind::Other);
    EXPECT_EQ(state->title, "Settings");
    EXPECT_EQ(state->x, 100);
    EXPECT_EQ(state->width, 400);

    const auto control = [&](int id) -> const ControlState& {
        const auto found = std::find_if(state->controls.begin(), state->controls.end(),
                                        [&](const ControlState& c) { return c.id == id; });
        EXPECT_NE(found, state->controls.end()) << id;
        return *found;
    };
    EXPECT_EQ(control(1002).kind, ControlKind::ComboBox);
    EXPECT_EQ(control(1002).entries, (std::vector<std::string>{"Excel", "Word"}));
    EXPECT_EQ(control(1002).selection, 1);
    // Places of controls are relative to their window: the window stands at y 50 and the combo box
    // was made at y 10, and 10 is what is read.
    EXPECT_EQ(control(1002).y, 10);
    EXPECT_EQ(control(1013).kind, ControlKind::Slider);
    EXPECT_EQ(control(1013).minimum, 1);
    EXPECT_EQ(control(1013).maximum, 20);
    EXPECT_EQ(control(1013).position, 7);
    EXPECT_EQ(control(1013).y, 40);
    EXPECT_EQ(control(1035).kind, ControlKind::CheckBox);
    EXPECT_TRUE(control(1035).checked);
    EXPECT_EQ(control(IDOK).kind, ControlKind::PushButton);
    EXPECT_TRUE(control(IDOK).defaultButton);
    EXPECT_EQ(control(1050).kind, ControlKind::Picture) << "a disabled push button without caption shows its paint";
    EXPECT_FALSE(control(1050).fill.empty());
    EXPECT_GT(control(1050).pictureVersion, 0u);
    // Reading has a side effect: the pixels go to the board under the control's window number,
    // while the snapshot carries just the version.
    EXPECT_TRUE(board.picture(control(1050).window));
    EXPECT_EQ(control(1020).kind, ControlKind::Edit);
    EXPECT_TRUE(control(1020).readOnly);
    EXPECT_EQ(control(1020).text, "50 %");
    EXPECT_EQ(control(-1).kind, ControlKind::Frame);

    ASSERT_EQ(state->menu.size(), 3u);
    // The separator takes a place in the list, so the grayed item is at index 2.
    ASSERT_EQ(state->menu[0].items.size(), 3u);
    EXPECT_EQ(state->menu[0].items[0].command, 32777u);
    EXPECT_TRUE(state->menu[0].items[1].separator);
    EXPECT_FALSE(state->menu[0].items[2].enabled);
    EXPECT_EQ(state->menu[1].command, 32776u);
    EXPECT_FALSE(state->menu[1].rightAligned);
    // The ampersand that marks the access key is kept in the text.
    EXPECT_EQ(state->menu[2].text, "&Help");
    EXPECT_TRUE(state->menu[2].rightAligned) << "MF_HELP puts the item at the bar's right end";
}

TEST_F(DesktopReaderTest, TheSnapshotCarriesTheDesktopsSystemColours)
{
    const auto colour = [](const Snapshot& snapshot, const std::string& name) {
        for (const SystemColour& entry : snapshot.colours)
            if (entry.name == name)
                return entry.value;
        return std::string("<none>");
    };
    const Snapshot before = reader.read();
    EXPECT_EQ(colour(before, "face"), "#c0c0c0");
    EXPECT_EQ(colour(before, "title"), "#000080");

    const int elements[] = {COLOR_BTNFACE, COLOR_ACTIVECAPTION};
    const COLORREF values[] = {RGB(212, 208, 200), RGB(10, 36, 106)};
    // Read before SetSysColors, or there would be nothing to put back.
    const COLORREF previous[] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_ACTIVECAPTION)};
    ASSERT_TRUE(SetSysColors(2, elements, values));
    const Snapshot after = reader.read();
    // System colours belong to the desktop and not to a window, so they are put back as soon as
    // the snapshot is taken.
    SetSysColors(2, elements, previous);
    // The snapshot writes red first, although COLORREF holds red in its lowest byte: 212, 208, 200
    // is d4, d0, c8 in hexadecimal.
    EXPECT_EQ(colour(after, "face"), "#d4d0c8");
    EXPECT_EQ(colour(after, "title"), "#0a246a");
    EXPECT_EQ(colour(after, "shadow"), colour(before, "shadow"));
}

TEST_F(DesktopReaderTest, AWindowCarriesItsFontsFamily)
{
    const HWND window = makeSettingsWindow();
    // The temporary snapshot lives until the end of the statement, so the pointer from find may be
    // used within it but not kept.
    EXPECT_EQ(find(reader.read(), window)->fontFamily, "") << "no font given";
    // A negative height asks for the height of the characters and not of the whole cell; the same
    // -11 goes to the font engine below.
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const std::string family = find(reader.read(), window)->fontFamily;
    // WM_SETFONT does not hand over ownership, so the window must let go of the font before it is
    // deleted.
    SendMessageA(window, WM_SETFONT, 0, FALSE);
    DeleteObject(font);
    // Skipped only after the clean-up, so the font is released on a machine without fonts too.
    if (!platform::gdi::FontEngine::instance().hasFont())
        GTEST_SKIP() << "no TrueType font installed";
    EXPECT_FALSE(family.empty());
    // The expected family is asked of the font engine, because the face that stands in for the
    // requested one depends on what is installed.
    EXPECT_EQ(family, platform::gdi::FontEngine::instance().familyName({-11, false, "MS Sans Serif"}));
}

TEST(CaptionButtonsTest, AWindowShowsOnlyTheButtonsItsStylesGive)
{
    // Close needs the caption and the system menu; minimize needs WS_MINIMIZEBOX besides.
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. The last row sets just the second, so a
    // test for any bit of WS_CAPTION would wrongly find a caption there.
    const struct {
        DWORD style;
        bool close;
        bool minimize;
    } cases[] = {
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, true, true},  // the main dialog
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, true, false},  // the options dialog and the About box
        {WS_POPUP | WS_CAPTION, false, false},
        {WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, false, false},  // no caption to hold them
        {WS_POPUP | WS_CAPTION | WS_MINIMIZEBOX, false, false},  // the buttons come with the system menu
        {WS_POPUP | WS_DLGFRAME | WS_SYSMENU, false, false},
    };
    for (const auto& c : cases) {
        const CaptionButtons buttons = captionButtonsOf(c.style);
        EXPECT_EQ(buttons.close, c.close) << std::hex << c.style;
        EXPECT_EQ(buttons.minimize, c.minimize) << std::hex << c.style;
    }
}

TEST_F(DesktopReaderTest, StandInsAndTheHandlerThatReceivesMotion)
{
    const HWND window = makeSettingsWindow();
    ASSERT_TRUE(standIns.start("gsview"));
    const HWND gsview = standIns.find("gsview")->mainWindow();
    standIns.find("gsview")->bringToFront();

    Snapshot snapshot = reader.read();
    const WindowState* state = find(snapshot, gsview);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->kind, WindowKind::Application);
    EXPECT_EQ(state->application, "gsview");
    EXPECT_EQ(state->state, standIns.find("gsview")->describeState());
    EXPECT_FALSE(state->state.empty());
    EXPECT_TRUE(state->controls.empty());
    EXPECT_EQ(snapshot.foreground, value(gsview));
    EXPECT_EQ(snapshot.receivingHandler, "GSview");
    EXPECT_EQ(snapshot.runningStandIns, std::vector<std::string>{"gsview"});
    EXPECT_EQ(snapshot.standInKinds.size(), catalog.names().size());
    EXPECT_TRUE(snapshot.files.empty()) << "files are listed only for an open file dialog";
    EXPECT_EQ(snapshot.litAxis, -1);
    // The lit axis is asked for on each read and not remembered from the one before.
    litAxis = 2;
    EXPECT_EQ(reader.read().litAxis, 2);

    // With the same window in front, the answer still follows what routing would do now.
    gsviewHandler = "Microsoft Excel (the default receiving application)";
    EXPECT_EQ(reader.read().receivingHandler, gsviewHandler);
    platform::user::activate(window);
    snapshot = reader.read();
    EXPECT_EQ(snapshot.receivingHandler, "");
}

// A desktop of other applications' windows with none of them: enough to stand for a real one.
class EmptyRealDesktop : public platform::ForeignWindows {
public:
    std::string name() override { return "the X11 display :9"; }
    HWND foreground() override { return nullptr; }
    bool isWindow(HWND) override { return false; }
    bool title(HWND, std::string&) override { return false; }
    bool className(HWND, std::string&) override { return false; }
    std::vector<HWND> topLevelWindows() override { return {}; }
    bool activate(HWND) override { return false; }
    // Agrees with isWindow: where no window exists, no message can be delivered.
    Delivery post(HWND, UINT, WPARAM, LPARAM) override { return Delivery::WindowGone; }
    bool waitUntilInFront(HWND, std::chrono::milliseconds) override { return false; }
    void releaseHeldKeys() override {}
};

TEST_F(DesktopReaderTest, TheSnapshotNamesTheDesktopAndOffersStandInsOnlyOnTheStandInDesktop)
{
    Snapshot snapshot = reader.read();
    EXPECT_EQ(snapshot.desktopName, "the stand-in desktop");
    EXPECT_EQ(snapshot.standInKinds.size(), catalog.names().size());

    EmptyRealDesktop real;
    // The desktop is given the address of a local object, so it must be taken out again before the
    // test returns.
    platform::installForeignWindows(&real);
    snapshot = reader.read();
    platform::installForeignWindows(nullptr);
    EXPECT_EQ(snapshot.desktopName, "the X11 display :9");
    // The catalog still has its entries; they are just not offered while another desktop is
    // installed.
    EXPECT_TRUE(snapshot.standInKinds.empty());
}

TEST_F(DesktopReaderTest, AnOpenFileDialogListsTheFilesItsPatternAsksFor)
{
    // mkdtemp writes the folder's final name over the X characters, so this must be a writable
    // array.
    char folderName[] = "/tmp/orbidesk-reader-XXXXXX";
    const std::filesystem::path runDirectory = mkdtemp(folderName);
    std::filesystem::create_directories(runDirectory / "Settings" / "alice");
    // Three of the five should be listed. OLD.PDK shows that case does not matter, and
    // mine.pdk.bak that the pattern must reach the end of the name.
    for (const char* file : {"mine.pdk", "Settings/alice/appsettings.pdk", "OLD.PDK", "notes.txt", "mine.pdk.bak"})
        std::ofstream(runDirectory / file) << "x";
    // The fixture's reader looks in the shared temporary directory, whose contents a test cannot
    // foresee; this one has a folder of its own.
    DesktopReader filesReader{catalog,           standIns,     [](HWND) { return std::string(); },
                              [] { return -1; }, runDirectory, board};

    // The pattern is handed over as the initial file name. The buffer is also where a chosen file
    // would be written, so it is full size and not a literal.
    char file[260] = "*.pdk";
    OPENFILENAMEA request{};
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    Snapshot during;
    // GetOpenFileNameA does not return while the dialog is open, so the read is scheduled
    // beforehand and runs inside that call. It must end by cancelling the dialog, or the test
    // would hang.
    platform::user::schedule([&] {
        during = filesReader.read();
        platform::user::cancelFileDialog();
    });
    GetOpenFileNameA(&request);
    // Paths are relative to the run directory and ordered by plain character codes, capitals
    // before small letters: O, then S, then m.
    EXPECT_EQ(during.files, (std::vector<std::string>{"OLD.PDK", "Settings/alice/appsettings.pdk", "mine.pdk"}));
    std::filesystem::remove_all(runDirectory);
}

TEST_F(DesktopReaderTest, AnOpenMessageBoxShowsItsTextAndAnswersOverADisabledOwner)
{
    const HWND window = makeSettingsWindow();
    Snapshot during;
    // As with the file dialog, this runs while MessageBoxA is waiting, and the answer it gives
    // becomes the return value checked below.
    platform::user::schedule([&] {
        during = reader.read();
        platform::user::answerMessageBox(IDNO);
    });
    EXPECT_EQ(MessageBoxA(window, "Are you sure to quit?", "Why you want to leave so early??", MB_YESNO), IDNO);

    ASSERT_FALSE(during.windows.empty());
    // Windows are listed front to back, so the open box comes first.
    const WindowState& box = during.windows.front();
    EXPECT_EQ(box.kind, WindowKind::MessageBox);
    EXPECT_EQ(box.title, "Why you want to leave so early??");
    EXPECT_EQ(box.boxText, "Are you sure to quit?");
    EXPECT_EQ(box.answers, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(box.owner, value(window));
    const WindowState* owner = find(during, window);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(owner->enabled);

    // The owner is disabled only for as long as the box is open.
    EXPECT_EQ(find(reader.read(), window)->enabled, true);
    EXPECT_EQ(reader.read().windows.front().kind, WindowKind::Other) << "the answered box is gone";
}

TEST_F(DesktopReaderTest, OwnedWindowsAreModalOnlyWhileTheirOwnerIsDisabled)
{
    const HWND main = makeSettingsWindow();
    // The last argument makes the settings window the owner. Ownership alone does not make a
    // window modal, as the first read shows.
    const HWND about = makeWindow("About Vantorix Office", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 200, 100, main);
    const Snapshot open = reader.read();
    const WindowState* modeless = find(open, about);
    ASSERT_NE(modeless, nullptr);
    EXPECT_FALSE(modeless->modal) << "the About box leaves the main dialog usable";
    EnableWindow(main, FALSE);
    const Snapshot blocked = reader.read();
    EXPECT_TRUE(find(blocked, about)->modal);
    // This window is itself disabled now, but modality is judged by the owner, and it has none.
    EXPECT_FALSE(find(blocked, main)->modal) << "a window without owner holds no one's input";
}

TEST_F(DesktopReaderTest, HiddenDialogsOfTheProgramAreOfferedAgainButNoHelperWindow)
{
    // Made directly because makeWindow uses the fixture's own class and this has to be a dialog,
    // class #32770. The fixture does not know the handle, so the test destroys the window itself.
    const HWND dialog = CreateWindowExA(0, "#32770", "Vantorix Office", WS_POPUP | WS_CAPTION, 0, 0, 300, 200, nullptr,
                                        nullptr, nullptr, nullptr);
    CreateWindowExA(0, "#32770", "", WS_POPUP | WS_CAPTION, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "#32770", "No caption", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // It has a title and a caption, so its class is what keeps it off the list. The two dialogs
    // above lack a title and a caption respectively.
    makeWindow("Hidden helper", WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(reader.read().hiddenWindows, (std::vector<HiddenWindow>{{value(dialog), "Vantorix Office"}}));
    ShowWindow(dialog, SW_SHOW);
    EXPECT_TRUE(reader.read().hiddenWindows.empty());
    DestroyWindow(dialog);
}

TEST_F(DesktopReaderTest, WebPagesAndHelpFilesAskedForAreNumberedOnce)
{
    ShellExecuteA(nullptr, "open", "https://example.org/software/win/office/plugins.html", nullptr, nullptr,
                  SW_SHOWNORMAL);
    // Opening a program and printing a web page must both leave no event, although one uses the
    // right verb and the other a web address.
    ShellExecuteA(nullptr, "open", "/bin/sh", nullptr, nullptr, SW_SHOWNORMAL);
    ShellExecuteA(nullptr, "print", "http://example.org/", nullptr, nullptr, SW_SHOWNORMAL);
    WinHelpA(nullptr, "orbihelp.hlp", HELP_FORCEFILE, 0);
    const Snapshot snapshot = reader.read();
    // An event holds its number, the page and the help file, with the field that does not apply
    // left empty. Each kind has its own count, so both are number 1.
    EXPECT_EQ(snapshot.shellEvents,
              (std::vector<ShellEvent>{{1, "https://example.org/software/win/office/plugins.html", ""},
                                       {1, "", "orbihelp.hlp"}}))
        << "only web pages leave for the browser; numbers count each kind of request";
}

TEST_F(DesktopReaderTest, APictureIsEncodedAgainOnlyWhenItsPixelsChange)
{
    makeSettingsWindow();
    // Returns a copy, so the control's state outlives the temporary snapshot it was taken from. It
    // relies on the settings window being in front.
    const auto pictureOf = [](const Snapshot& snapshot) {
        const auto& controls = snapshot.windows.front().controls;
        return *std::find_if(controls.begin(), controls.end(), [](const ControlState& c) { return c.id == 1050; });
    };
    const ControlState first = pictureOf(reader.read());
    ASSERT_GT(first.pictureVersion, 0u);
    EXPECT_EQ(pictureOf(reader.read()).pictureVersion, first.pictureVersion) << "nothing changed";
    const HWND picture = GetDlgItem(FindWindowA(fixtures::WebDesktopTest::windowClass, "Settings"), 1050);
    const HDC dc = GetDC(picture);
    const RECT corner{0, 0, 20, 10};
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Drawn straight to the control's device context, so nothing but its pixels differs at the
    // next read: no text, style or place.
    FillRect(dc, &corner, red);
    // The brush was never selected into the device context, so it can be deleted before that is
    // released.
    DeleteObject(red);
    ReleaseDC(picture, dc);
    const ControlState changed = pictureOf(reader.read());
    EXPECT_GT(changed.pictureVersion, first.pictureVersion);
    EXPECT_NE(board.picture(changed.window), std::nullopt);
    DestroyWindow(picture);
    // The snapshot is not needed here; it is the read that finds the control gone and drops its
    // picture from the board.
    reader.read();
    EXPECT_EQ(board.picture(changed.window), std::nullopt) << "the picture of a control that is gone is let go";
}

TEST(ControlKindTest, ClassesAndStylesMapToWhatThePageDraws)
{
    struct Case {
        const char* className;
        DWORD style;
        const char* text;
        bool enabled;
        ControlKind kind;
    };
    // A push button is a picture when it is disabled and has no text; an owner-drawn one is a
    // picture even with text. Class names match in any case. Button types are numbers in the low
    // bits, not flags: BS_AUTOCHECKBOX is 3, BS_GROUPBOX 7 and BS_OWNERDRAW 11, and all three have
    // the bits of 3 set, so the whole type must be compared.
    const Case cases[] = {
        {"Button", BS_PUSHBUTTON, ">", true, ControlKind::PushButton},
        {"button", BS_DEFPUSHBUTTON, "OK", true, ControlKind::PushButton},
        {"Button", BS_PUSHBUTTON, "", true, ControlKind::PushButton},
        {"Button", BS_PUSHBUTTON, "", false, ControlKind::Picture},
        {"Button", BS_PUSHBUTTON, "Ok", false, ControlKind::PushButton},
        {"Button", BS_OWNERDRAW, "X Axis", false, ControlKind::Picture},
        {"Button", BS_AUTOCHECKBOX, "Swap", true, ControlKind::CheckBox},
        {"Button", BS_GROUPBOX, "Group", true, ControlKind::GroupBox},
        {"ComboBox", CBS_DROPDOWN, "", true, ControlKind::ComboBox},
        {"Edit", ES_READONLY, "", true, ControlKind::Edit},
        {"msctls_trackbar32", TBS_BOTH, "", true, ControlKind::Slider},
        {"Static", SS_LEFT, "Text", true, ControlKind::Text},
        {"Static", SS_ETCHEDFRAME, "", false, ControlKind::Frame},
        {"SysListView32", 0, "", true, ControlKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controlKindOf(c.className, c.style, c.text, c.enabled), c.kind) << c.className << " " << c.style;
}

}  // namespace
