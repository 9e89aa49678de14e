// The program's dialogs as the platform lays them out and draws them: every text of every template fits
// the control that writes it, measured with the font that control writes with, and every picture lies
// inside the control that shows it.

#include "UiTestSupport.h"

#include "platform/controls/ControlPainting.h"
#include "platform/controls/Controls.h"
#include "platform/dialog/Dialog.h"
#include "platform/gdi/FontEngine.h"
#include "ui/resources/ResourceIds.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace {

using platform::controls::TextPlacement;

constexpr COLORREF pictureKeyColour = RGB(255, 255, 0);

class DialogFitTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (!platform::gdi::FontEngine::instance().hasFont())
            GTEST_SKIP() << "no TrueType font installed: texts have no width";
    }

    HWND create(UINT templateId)
    {
        HWND dialog =
            CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), ownerWindow, nullptr, 0);
        EXPECT_NE(dialog, nullptr) << "template " << templateId;
        return dialog;
    }

    // Where the control writes its text. An axis label draws its caption itself, with the font a fresh
    // paint context has, centred from 2 pixels below its top; every other control as the platform's
    // control does.
    static TextPlacement placementOf(HWND control, bool& ownFont)
    {
        char className[16] = {};
        GetClassNameA(control, className, sizeof className);
        const bool ownerDrawn = std::string(className) == WC_BUTTONA &&
                                (GetWindowLongPtrA(control, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
        ownFont = !ownerDrawn;
        if (!ownerDrawn)
            return platform::controls::textPlacementOf(control);
        RECT client{};
        GetClientRect(control, &client);
        return {RECT{client.left, client.top + 2, client.right, client.bottom}, DT_CENTER | DT_VCENTER};
    }

    // Every text of the dialog that does not fit where its control writes it, one line each.
    static std::string textsThatDoNotFit(HWND dialog)
    {
        std::ostringstream misfits;
        for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
            const std::string text = textOf(control);
            bool ownFont = true;
            const TextPlacement placement = placementOf(control, ownFont);
            if (text.empty() || placement.area.right <= placement.area.left)
                continue;
            HDC dc = GetDC(control);
            HGDIOBJ previous = ownFont ? SelectObject(dc, platform::controls::fontOf(control)) : nullptr;
            // Measured at the width the control gives, so a text that wraps shows as too tall.
            RECT needed{placement.area.left, placement.area.top, placement.area.right, placement.area.top};
            DrawTextA(dc, text.c_str(), -1, &needed, placement.format | DT_CALCRECT);
            if (previous)
                SelectObject(dc, previous);
            ReleaseDC(control, dc);
            const RECT& room = placement.area;
            if (needed.right > room.right || needed.bottom > room.bottom)
                misfits << '"' << text << "\" needs " << needed.right - needed.left << " x "
                        << needed.bottom - needed.top << " pixels, has " << room.right - room.left << " x "
                        << room.bottom - room.top << "\n";
        }
        return misfits.str();
    }

    // The smallest rectangle holding every pixel of the bitmap that is not the key colour.
    static RECT drawnPartOf(UINT bitmapId)
    {
        HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId));
        EXPECT_NE(bitmap, nullptr) << "bitmap " << bitmapId;
        BITMAP geometry{};
        GetObjectA(bitmap, sizeof geometry, &geometry);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(dc, bitmap);
        RECT drawn{geometry.bmWidth, geometry.bmHeight, 0, 0};
        for (int y = 0; y < geometry.bmHeight; ++y) {
            for (int x = 0; x < geometry.bmWidth; ++x) {
                if (GetPixel(dc, x, y) == pictureKeyColour)
                    continue;
                drawn = {std::min<LONG>(drawn.left, x), std::min<LONG>(drawn.top, y),
                         std::max<LONG>(drawn.right, x + 1), std::max<LONG>(drawn.bottom, y + 1)};
            }
        }
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
        return drawn;
    }
};

TEST_F(DialogFitTest, EveryTextOfEveryTemplateFitsItsControl)
{
    for (UINT templateId : {IDD_MAIN_DIALOG, IDD_AXIS_OPTIONS, IDD_ABOUTBOX}) {
        HWND dialog = create(templateId);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(textsThatDoNotFit(dialog), "") << "template " << templateId;
    }
}

TEST_F(DialogFitTest, EveryPictureLiesInsideItsControl)
{
    const struct {
        UINT templateId;
        int control;
        UINT bitmap;
    } pictures[] = {{IDD_MAIN_DIALOG, IDC_PICTURE, IDB_AXES}, {IDD_ABOUTBOX, IDC_ABOUT_PICTURE, IDB_MAKER_LOGO}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.bitmap);
        HWND dialog = create(picture.templateId);
        ASSERT_NE(dialog, nullptr);
        RECT control{};
        GetClientRect(GetDlgItem(dialog, picture.control), &control);
        const RECT drawn = drawnPartOf(picture.bitmap);
        ASSERT_LT(drawn.left, drawn.right) << "nothing drawn";
        // The picture is painted at the control's top-left corner and cut at its edges.
        EXPECT_LE(drawn.right, control.right) << "control " << control.right << " x " << control.bottom;
        EXPECT_LE(drawn.bottom, control.bottom) << "control " << control.right << " x " << control.bottom;
    }
}

// The same template text, too long for its control, is caught: the check is not blind to what it checks.
TEST_F(DialogFitTest, ATextTooLongForItsControlIsReported)
{
    const platform::DialogTemplate tight{
        "Tight",
        WS_POPUP | WS_CAPTION | DS_SETFONT,
        0,
        0,
        0,
        100,
        40,
        "MS Sans Serif",
        8,
        {{WC_STATICA, "Cap movement absorption", IDC_STATIC, WS_VISIBLE, 0, 4, 4, 40, 8},
         {WC_BUTTONA, "Swap axis sign", 1035, WS_VISIBLE | BS_AUTOCHECKBOX, 0, 4, 20, 30, 10},
         {WC_BUTTONA, "Ok", IDOK, WS_VISIBLE, 0, 50, 20, 40, 14}}};
    HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &tight, ownerWindow, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    const std::string misfits = textsThatDoNotFit(dialog);
    EXPECT_NE(misfits.find("\"Cap movement absorption\""), std::string::npos) << misfits;
    EXPECT_NE(misfits.find("\"Swap axis sign\""), std::string::npos) << misfits;
    EXPECT_EQ(misfits.find("\"Ok\""), std::string::npos) << misfits;
}

}  // namespace
