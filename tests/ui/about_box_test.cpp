/*
 * Drives one modeless about box through simulated user input and checks its window, its picture
 * control and the pixels shown. The same dialog object is created repeatedly within a test, so the
 * checks cover what a second creation does to the first window. Messages are pumped after each
 * action, before the result is examined.
 */
#include "UiTestSupport.h"

#include "platform/gdi/SystemMetrics.h"
#include "platform/input/ControlInput.h"
#include "ui/CAboutBoxDlg.h"
#include "ui/resources/ResourceIds.h"

#include <functional>

namespace {

class AboutBoxTest : public UiTest {
protected:
    HWND open()
    {
        EXPECT_TRUE(about.Create(IDD_ABOUTBOX, &owner));
        about.ShowWindow(SW_SHOW);
        platform::pumpMessages();
        return about.m_hWnd;
    }

    CAboutBoxDlg about{&owner};
};

TEST_F(AboutBoxTest, OkDestroysTheWindow)
{
    HWND window = open();
    ASSERT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(platform::user::click(window, IDC_ABOUT_OK));
    platform::pumpMessages();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(about.m_hWnd, nullptr);
    EXPECT_EQ(about.picture.m_hWnd, nullptr);
}

TEST_F(AboutBoxTest, EnterEscapeAndTheCloseBoxOnlyHideIt)
{
    const struct {
        const char* way;
        std::function<bool(HWND)> leave;
    } ways[] = {
        {"Escape", platform::user::pressEscape},
        {"Enter", platform::user::pressEnter},
        {"close box", platform::user::closeWindow},
    };
    // The box hidden by one pass still exists when the next calls open(), so each way out is tried
    // on a newly created window.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        HWND window = open();
        EXPECT_TRUE(way.leave(window));
        platform::pumpMessages();
        EXPECT_TRUE(IsWindow(window));
        EXPECT_FALSE(IsWindowVisible(window));
        EXPECT_EQ(about.m_hWnd, window);
    }
}

TEST_F(AboutBoxTest, EachCreationPreparesThePictureAgain)
{
    HWND first = open();
    ASSERT_TRUE(about.picture.isPrepared());
    platform::user::click(first, IDC_ABOUT_OK);
    platform::pumpMessages();
    EXPECT_EQ(about.picture.m_hWnd, nullptr);

    HWND second = open();
    // A new handle shows that the box was built again, so the prepared picture belongs to this
    // creation.
    EXPECT_NE(second, first);
    EXPECT_TRUE(about.picture.isPrepared());
    EXPECT_EQ(about.picture.m_hWnd, GetDlgItem(second, IDC_ABOUT_PICTURE));
}

TEST_F(AboutBoxTest, CreatingWhileOpenReplacesTheOpenBox)
{
    HWND first = open();
    HWND second = open();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindowVisible(second));
    EXPECT_EQ(GetWindow(second, GW_OWNER), ownerWindow);
}

TEST_F(AboutBoxTest, LogoShowsOnTheFaceWithItsExtentBeyondTheBitmap)
{
    HWND window = open();
    HWND picture = GetDlgItem(window, IDC_ABOUT_PICTURE);
    RECT area{};
    GetClientRect(picture, &area);
    // The logo is 143 by 53 pixels. The control must be larger both ways, or the points tested
    // beyond the logo would not exist.
    ASSERT_GT(area.right, 143);
    ASSERT_GT(area.bottom, 53);

    // The logo as the resource holds it, to tell its own pixels from the key colour.
    HBITMAP logo = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_MAKER_LOGO));
    ASSERT_NE(logo, nullptr);
    HDC logoDC = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(logoDC, logo);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int logoPixels = 0;
    // Every fourth pixel each way gives 36 columns by 14 rows, 504 samples.
    for (int y = 0; y < 53; y += 4) {
        for (int x = 0; x < 143; x += 4) {
            const COLORREF original = GetPixel(logoDC, x, y);
            // Pure yellow is the key colour and must show the dialog's face; other pixels must
            // appear unchanged.
            const COLORREF expected = original == RGB(255, 255, 0) ? face : original;
            logoPixels += original != RGB(255, 255, 0);
            ASSERT_EQ(shownPixel(picture, x, y), expected) << "at " << x << ", " << y;
        }
    }
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(logoDC, previous);
    DeleteDC(logoDC);
    DeleteObject(logo);
    // Had every sample been key colour, an empty picture would have passed the loop.
    EXPECT_GT(logoPixels, 0);
    // Just right of the logo, the last column, just below the logo and the far corner.
    for (const POINT beyond :
         {POINT{143, 0}, POINT{area.right - 1, 10}, POINT{5, 53}, POINT{area.right - 1, area.bottom - 1}})
        EXPECT_EQ(shownPixel(picture, beyond.x, beyond.y), face) << "at " << beyond.x << ", " << beyond.y;
}

}  // namespace
