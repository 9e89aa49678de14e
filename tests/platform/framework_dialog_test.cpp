/*
 * Runs a small dialog and some bare windows through the framework classes and checks how handles
 * are bound, how commands travel and who destroys what. The dialog is built from a template that
 * the fixture registers before the test body. A modal test usually schedules a user action first
 * and then calls DoModal; the action runs inside the modal loop and has to end the dialog for
 * DoModal to return. On the way the dialog notes in `seen` which handlers were reached, and the
 * test compares that list and the returned code afterwards.
 */
#include "DesktopFixture.h"

#include "platform/files/WorkingDirectoryGuard.h"
#include "platform/framework/CButton.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CFileDialog.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CSliderCtrl.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "platform/resources/Resources.h"
#include "platform/window/Invalidation.h"
#include "tests/support/TemporaryDirectory.h"

#include <filesystem>

namespace {

constexpr UINT testTemplateId = 700;
constexpr UINT testMenuId = 701;

// The control ids tie this table to TestDialog: 10 to 13 are bound in DoDataExchange, and 14 is
// handled in OnCommand. IDOK is the default button, which is what Enter presses. Positions and
// sizes are in dialog units, not pixels.
const platform::DialogTemplate testTemplate{
    "Framework",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    0,
    0,
    200,
    100,
    "MS Sans Serif",
    8,
    {{WC_BUTTONA, "", 10, WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW, 0, 5, 5, 40, 14},
     {TRACKBAR_CLASSA, "", 11, WS_VISIBLE | WS_TABSTOP | TBS_BOTH | TBS_NOTICKS, 0, 50, 5, 100, 15},
     {WC_COMBOBOXA, "", 12, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 0, 5, 30, 100, 60},
     {WC_EDITA, "", 13, WS_VISIBLE | WS_BORDER, 0, 110, 30, 40, 14},
     {WC_BUTTONA, "Mine", 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 5, 60, 50, 14},
     {WC_BUTTONA, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 60, 80, 50, 14}}};

const platform::MenuTemplate testMenu{{{"Go", 41, MF_STRING, {}}}};

class RecordingButton : public CButton {
public:
    // Nothing is painted; the id from the request is kept, so a test can see both that the request
    // arrived and how often.
    void DrawItem(LPDRAWITEMSTRUCT item) override { drawn.push_back(item->CtlID); }
    std::vector<UINT> drawn;
};

class TestDialog : public CDialog {
public:
    explicit TestDialog(CWnd* parent = nullptr) : CDialog(testTemplateId, parent) {}

    BOOL OnInitDialog() override
    {
        // The base call runs the data exchange that binds the control members. It has to come
        // first, since the lines below need the members' window handles.
        CDialog::OnInitDialog();
        boundAtInit = picture.m_hWnd && slider.m_hWnd && list.m_hWnd && text.m_hWnd;
        slider.SetRange(1, 20);
        // 50 lies outside the range of 1 to 20, so the slider stops at 20, the position the first
        // test reads back.
        slider.SetPos(50);
        list.AddString("First");
        list.AddString("Second");
        // Indexes start at zero, so this selects "Second".
        list.SetCurSel(1);
        text.SetReadOnly();
        if (timerMilliseconds)
            SetTimer(5, timerMilliseconds);
        return TRUE;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is only noted and then passed on, so the base class still turns the close
        // box into a cancel. This makes the close box's path visible: "system command" comes
        // before "cancel".
        if (message == WM_SYSCOMMAND)
            seen.push_back("system command");
        return CDialog::WindowProc(message, wParam, lParam);
    }

    // With false, OnOK is noted but the dialog stays open, so the test needs another way to end
    // it.
    bool okEnds = true;
    bool boundAtInit = false;
    // OnInitDialog reads this, so it must be set before the dialog is created. Zero means no
    // timer.
    UINT timerMilliseconds = 0;
    int ticks = 0;
    std::vector<std::string> seen;
    RecordingButton picture;
    CSliderCtrl slider;
    CComboBox list;
    CEdit text;

protected:
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Control(exchange, 10, picture);
        DDX_Control(exchange, 11, slider);
        DDX_Control(exchange, 12, list);
        DDX_Control(exchange, 13, text);
    }
    void OnOK() override
    {
        seen.push_back("ok");
        if (okEnds)
            CDialog::OnOK();
    }
    void OnCancel() override
    {
        seen.push_back("cancel");
        CDialog::OnCancel();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word is the control's id and the high word its notification, so other
        // notifications from the button go to the base class. Ending with 14 gives a result that
        // differs from IDOK and IDCANCEL.
        if (LOWORD(wParam) == 14 && HIWORD(wParam) == BN_CLICKED) {
            seen.push_back("mine");
            EndDialog(14);
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message == WM_TIMER) {
            ++ticks;
            // The comparison is for equality, so the dialog is ended once, on the third tick, even
            // if a further tick still arrives.
            if (ticks == 3)
                EndDialog(5);
            OnTimer(wParam);
            return TRUE;
        }
        return CDialog::OnWndMsg(message, wParam, lParam, result);
    }
};

class FrameworkTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // The entries point to the constants at namespace scope, which live as long as the
        // program, so the pointers stay valid after SetUp returns.
        const platform::ResourceEntry entries[] = {
            {RT_DIALOG, MAKEINTRESOURCEA(testTemplateId), &testTemplate, sizeof testTemplate},
            {RT_MENU, MAKEINTRESOURCEA(testMenuId), &testMenu, sizeof testMenu}};
        platform::registerResources(GetModuleHandleA(nullptr), entries);
    }

    INT_PTR runWith(TestDialog& dialog, std::function<void(HWND)> user)
    {
        // The action must be scheduled first, because DoModal does not return until the dialog has
        // ended. The window handle is read only when the action runs; before DoModal it is still
        // null, which is why the dialog is captured by reference.
        platform::user::schedule([&dialog, user] { user(dialog.m_hWnd); });
        return dialog.DoModal();
    }
};

TEST_F(FrameworkTest, ControlsAreBoundWhenTheDialogInitialisesAndLetGoAfterwards)
{
    TestDialog dialog;
    LRESULT position = 0;
    std::string entry;
    const INT_PTR result = runWith(dialog, [&](HWND window) {
        EXPECT_EQ(dialog.slider.m_hWnd, GetDlgItem(window, 11));
        EXPECT_EQ(CWnd::FromHandlePermanent(window), &dialog);
        // The position and the entry are read while the dialog is open. Afterwards the members
        // hold no window any more, as the last checks show.
        position = dialog.slider.GetPos();
        dialog.list.GetLBText(dialog.list.GetCurSel(), entry);
        EXPECT_NE(GetWindowLongPtrA(GetDlgItem(window, 13), GWL_STYLE) & ES_READONLY, 0);
        platform::user::pressEnter(window);
    });
    EXPECT_TRUE(dialog.boundAtInit);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(position, 20);
    EXPECT_EQ(entry, "Second");
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.slider.m_hWnd, nullptr);
    EXPECT_EQ(dialog.picture.m_hWnd, nullptr);
}

TEST_F(FrameworkTest, CommandsReachTheirHandlers)
{
    // Each way of ending the dialog is listed with its result and the handlers it must pass, in
    // order. Escape and the close box both cancel, but only the close box comes as a system
    // command.
    const struct {
        const char* way;
        std::function<void(HWND)> act;
        INT_PTR result;
        std::vector<std::string> seen;
    } ways[] = {
        {"Enter", [](HWND window) { platform::user::pressEnter(window); }, IDOK, {"ok"}},
        {"OK button", [](HWND window) { platform::user::click(window, IDOK); }, IDOK, {"ok"}},
        {"Escape", [](HWND window) { platform::user::pressEscape(window); }, IDCANCEL, {"cancel"}},
        {"close box", [](HWND window) { platform::user::closeWindow(window); }, IDCANCEL, {"system command", "cancel"}},
        {"own button", [](HWND window) { platform::user::click(window, 14); }, 14, {"mine"}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // A new dialog for each way starts with an empty `seen`, so nothing is left over from the
        // way before.
        TestDialog dialog;
        EXPECT_EQ(runWith(dialog, way.act), way.result);
        EXPECT_EQ(dialog.seen, way.seen);
    }
}

TEST_F(FrameworkTest, OverriddenOkKeepsTheDialogOpen)
{
    TestDialog dialog;
    dialog.okEnds = false;
    EXPECT_EQ(runWith(dialog,
                      [](HWND window) {
                          // Enter reaches OnOK, which does not end the dialog this time. It must
                          // still be visible, and the click on button 14 then ends it with that
                          // result.
                          platform::user::pressEnter(window);
                          EXPECT_TRUE(IsWindowVisible(window));
                          platform::user::click(window, 14);
                      }),
              14);
    EXPECT_EQ(dialog.seen, (std::vector<std::string>{"ok", "mine"}));
}

TEST_F(FrameworkTest, OwnerDrawRequestsReachTheControlsDrawItem)
{
    TestDialog dialog;
    runWith(dialog, [&](HWND window) {
        // Pumping delivers the pending paint messages before the check. The button is disabled in
        // the template and is still asked to draw, exactly once.
        platform::pumpMessages();
        EXPECT_EQ(dialog.picture.drawn, std::vector<UINT>{10});
        platform::user::pressEnter(window);
    });
}

TEST_F(FrameworkTest, TimersTickInTheModalLoop)
{
    TestDialog dialog;
    dialog.timerMilliseconds = 100;
    // No user action is scheduled; the third tick ends the dialog. Three ticks of 100 milliseconds
    // use 300 of the 1000 allowed, which leaves the 700 checked below.
    platform::user::allowTime(1000);
    EXPECT_EQ(dialog.DoModal(), 5);
    EXPECT_EQ(dialog.ticks, 3);
    EXPECT_EQ(platform::user::timeAllowed(), 700u);
}

TEST_F(FrameworkTest, DialogWithoutParentBelongsToTheMainWindow)
{
    CWinApp app;
    CWnd mainWindow;
    ASSERT_TRUE(mainWindow.Attach(topLevel("Main")));
    app.m_pMainWnd = &mainWindow;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxGetMainWnd(), &mainWindow);
    // No parent is given, so the owner has to come from the application's m_pMainWnd, which must
    // be set before DoModal.
    TestDialog dialog;
    HWND owner = nullptr;
    runWith(dialog, [&](HWND window) {
        owner = GetWindow(window, GW_OWNER);
        platform::user::pressEscape(window);
    });
    EXPECT_EQ(owner, mainWindow.m_hWnd);
    // The window was made by the fixture's helper and not by this object, so it is let go before
    // the object is destroyed.
    mainWindow.Detach();
}

TEST_F(FrameworkTest, ModelessCreateReplacesItsEarlierWindow)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(testTemplateId));
    HWND first = dialog.m_hWnd;
    // Creating again on the same object destroys the first window and binds the members to the
    // controls of the new one.
    ASSERT_TRUE(dialog.Create(testTemplateId));
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(dialog.m_hWnd));
    EXPECT_EQ(dialog.slider.m_hWnd, GetDlgItem(dialog.m_hWnd, 11));
    // For a modeless dialog, EndDialog only hides the window. The handle stays valid until the
    // window is destroyed.
    dialog.EndDialog(IDOK);
    EXPECT_FALSE(IsWindowVisible(dialog.m_hWnd));
    EXPECT_TRUE(IsWindow(dialog.m_hWnd));
    EXPECT_FALSE(dialog.Create(4711));
}

TEST_F(FrameworkTest, DestroyedObjectGivesItsWindowsBackTheirOwnProcedures)
{
    HWND window = nullptr;
    {
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create(testTemplateId));
        window = dialog.m_hWnd;
    }
    // The dialog object created this window itself, so its destructor destroys it. The slider
    // below is different: it existed before the object was bound to it, and outlives it.
    EXPECT_FALSE(IsWindow(window));
    CWnd parent;
    ASSERT_TRUE(parent.Attach(topLevel("Parent")));
    // The trackbar class has to be registered before a window can be created from it by name.
    InitCommonControls();
    HWND slider = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent.m_hWnd,
                                  reinterpret_cast<HMENU>(3), nullptr, nullptr);
    {
        CSliderCtrl bound;
        ASSERT_TRUE(bound.SubclassDlgItem(3, &parent));
        CSliderCtrl other;
        // The slider already belongs to `bound`, and a window can have only one permanent object.
        EXPECT_FALSE(other.Attach(slider));
        bound.SetRange(0, 10);
        bound.SetPos(4);
    }
    EXPECT_EQ(CWnd::FromHandlePermanent(slider), nullptr);
    // The window still answers and keeps position 4, so its messages no longer go through the
    // destroyed object.
    EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 4);
    // With no permanent object left, GetDlgItem supplies a temporary one. Asking again gives the
    // same pointer, and an id without a control gives null.
    CWnd* temporary = parent.GetDlgItem(3);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, slider);
    EXPECT_EQ(parent.GetDlgItem(3), temporary);
    EXPECT_EQ(parent.GetDlgItem(99), nullptr);
    parent.Detach();
}

TEST_F(FrameworkTest, AttachRefusesWindowsThatAreBoundOrGone)
{
    HWND window = topLevel("Bound");
    CWnd first, second;
    EXPECT_TRUE(first.Attach(window));
    EXPECT_FALSE(second.Attach(window));
    // Here the object is the obstacle: it already holds a window, and attaching another would lose
    // the first.
    EXPECT_FALSE(first.Attach(topLevel("Other")));
    // Detaching first means that the last refusal is due to the destroyed window and not to a
    // binding that still exists.
    EXPECT_EQ(first.Detach(), window);
    DestroyWindow(window);
    EXPECT_FALSE(second.Attach(window));
}

TEST_F(FrameworkTest, MenuGivenToTheWindowBelongsToIt)
{
    CWnd window;
    ASSERT_TRUE(window.Attach(topLevel("Menu")));
    HMENU handle = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(testMenuId));
        EXPECT_FALSE(menu.LoadMenu(testMenuId));
        EXPECT_EQ(menu.GetMenuItemID(0), 41u);
        ASSERT_TRUE(window.SetMenu(&menu));
        // SetMenu has passed the menu to the window, so the object must give up the handle;
        // otherwise its destructor would destroy a menu still in use. The block below leaves the
        // handle in place and shows that destruction.
        handle = menu.Detach();
    }
    EXPECT_TRUE(IsMenu(handle));
    EXPECT_EQ(GetMenu(window.m_hWnd), handle);
    {
        CMenu kept;
        ASSERT_TRUE(kept.LoadMenu(testMenuId));
        handle = kept.m_hMenu;
    }
    EXPECT_FALSE(IsMenu(handle));
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(4711));
    window.Detach();
}

TEST_F(FrameworkTest, FileDialogHandsBackTheBareName)
{
    const TemporaryDirectory temporary;
    // The dialog moves the working directory; it comes back before the folder goes.
    const WorkingDirectoryGuard restoreWorkingDirectory;
    const std::filesystem::path folder = temporary.path();
    CFileDialog open(TRUE, "pdk", "*.pdk");
    // The chosen name has no extension, so the default "pdk" is added: "settings" becomes
    // "settings.pdk", and the title is the name without it.
    platform::user::schedule([&] { platform::user::chooseFile((folder / "settings").string()); });
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetFileName(), "settings.pdk");
    EXPECT_EQ(open.GetPathName(), (folder / "settings.pdk").string());
    EXPECT_EQ(open.GetFileExt(), "pdk");
    EXPECT_EQ(open.GetFileTitle(), "settings");
    EXPECT_EQ(std::filesystem::current_path(), folder);

    CFileDialog save(FALSE, nullptr, "Someone.pdk");
    platform::user::schedule([] { platform::user::cancelFileDialog(); });
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    EXPECT_EQ(platform::fileDialogLog().back().initialFileName, "Someone.pdk");
}

class PaintingWindow : public CWnd {
protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message != WM_PAINT)
            return CWnd::OnWndMsg(message, wParam, lParam, result);
        // The paint DC begins painting when constructed and ends it when destroyed, which marks
        // the window as valid. That is why no update region is left at the end of the test.
        CPaintDC dc(this);
        // Right and bottom are exclusive, so pixels 2 to 5 are painted: (3, 3) is inside, and (7,
        // 7) keeps the background.
        const RECT square{2, 2, 6, 6};
        dc.FillSolidRect(&square, RGB(1, 2, 3));
        *result = 0;
        return TRUE;
    }
};

TEST_F(FrameworkTest, PaintHandlerDrawsThroughItsPaintDC)
{
    PaintingWindow window;
    ASSERT_TRUE(window.SubclassWindow(topLevel("Painted")));
    window.Invalidate();
    platform::pumpMessages();
    CDC dc;
    ASSERT_TRUE(dc.Attach(GetDC(window.m_hWnd)));
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(7, 7), GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(GetUpdateRect(window.m_hWnd, nullptr, FALSE));
    // The DC came from GetDC and has to go back through ReleaseDC. Detaching it keeps the CDC
    // destructor from disposing of it as well.
    ReleaseDC(window.m_hWnd, dc.Detach());
}

}  // namespace
