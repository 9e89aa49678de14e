/*
 * Checks the arithmetic that turns dialog units into pixels, first alone and then on real dialogs.
 * A template's face and point size give a font, the font gives two base units, and rectangles are
 * scaled by them: four horizontal units make one base width and eight vertical units one base
 * height. Without a font the system's units of 8 by 16 apply. The dialog tests compute the
 * expected pixels through the same functions, so they check how dialogs use the conversion, not
 * the conversion itself.
 */
#include "DesktopFixture.h"

#include "platform/controls/Controls.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/DialogUnits.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Gdi.h"

namespace {

TEST(DialogUnits, TheFontOfATemplateIsItsFaceAtItsPointSize)
{
    // An empty face or a size of zero gives no font, and a null font in turn means the system's
    // base units.
    EXPECT_EQ(platform::createDialogFont("", 8), nullptr);
    EXPECT_EQ(platform::createDialogFont("MS Sans Serif", 0), nullptr);
    const platform::DialogBaseUnits system = platform::dialogBaseUnits(nullptr);
    EXPECT_EQ(system.x, 8);
    EXPECT_EQ(system.y, 16);

    // 8 points are 11 pixels of character height on the 96 dpi screen, 12 points 16.
    const struct {
        // Pixels are points times 96 / 72: 8 points give 10.67, rounded to 11, while 9 points give
        // exactly 12.
        int points;
        int characterHeight;
    } sizes[] = {{8, 11}, {12, 16}, {9, 12}};
    for (const auto& size : sizes) {
        HFONT font = platform::createDialogFont("MS Sans Serif", size.points);
        ASSERT_NE(font, nullptr);
        // A negative height asks for that character height. A positive one would ask for the
        // height of the whole cell and give a smaller font.
        HFONT same = CreateFontA(-size.characterHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
        const platform::DialogBaseUnits measured = platform::dialogBaseUnits(font);
        const platform::DialogBaseUnits expected = platform::dialogBaseUnits(same);
        // Two handles to equal fonts differ, so the fonts are compared by what they measure.
        EXPECT_EQ(measured.x, expected.x) << size.points;
        EXPECT_EQ(measured.y, expected.y) << size.points;
        DeleteObject(font);
        DeleteObject(same);
    }
}

TEST(DialogUnits, BaseUnitsGrowWithTheFont)
{
    // 8 points round up to 11 pixels and 16 points round down to 21, so the large font is not
    // exactly twice the small one.
    HFONT small = platform::createDialogFont("MS Sans Serif", 8);
    HFONT large = platform::createDialogFont("MS Sans Serif", 16);
    const platform::DialogBaseUnits smallUnits = platform::dialogBaseUnits(small);
    const platform::DialogBaseUnits largeUnits = platform::dialogBaseUnits(large);
    EXPECT_GT(smallUnits.x, 0);
    EXPECT_GT(smallUnits.y, 0);
    // Twice the size, twice the units, give or take the rounding of each.
    EXPECT_NEAR(largeUnits.x, 2 * smallUnits.x, 2);
    EXPECT_NEAR(largeUnits.y, 2 * smallUnits.y, 2);
    DeleteObject(small);
    DeleteObject(large);
}

// The horizontal unit is half the alphabet's average character width, rounded: a face whose letters
// are all one width gives exactly that width's half.
TEST(DialogUnits, TheHorizontalUnitIsTheAlphabetsAverageWidth)
{
    // The widths measured below need a real font.
    if (!platform::gdi::FontEngine::instance().hasFont())
        GTEST_SKIP() << "no TrueType font installed";
    HFONT font = platform::createDialogFont("MS Sans Serif", 8);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE capital{}, small{};
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26, &capital);
    GetTextExtentPoint32A(dc, "abcdefghijklmnopqrstuvwxyz", 26, &small);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // The font has to leave the device context before it can be deleted.
    SelectObject(dc, previous);
    DeleteDC(dc);
    // Both alphabets together have 52 letters.
    const double average = (capital.cx + small.cx) / 52.0;
    const platform::DialogBaseUnits units = platform::dialogBaseUnits(font);
    // The 0.5 allows for rounding to a whole pixel. The 1 / 26 equals 2 / 52, a slack of two
    // pixels over the summed width of all the letters.
    EXPECT_NEAR(units.x, average, 0.5 + 1.0 / 26);
    // The vertical unit is the full cell height, not the character height used to create the font.
    EXPECT_EQ(units.y, metrics.tmHeight);
    DeleteObject(font);
}

TEST(DialogUnits, ConversionRoundsToTheNearestPixel)
{
    // With this base x is multiplied by 6 / 4 and y by 13 / 8. The width of 446 becomes 669, and
    // the height of 266 becomes 432.25, rounded to 432.
    const platform::DialogBaseUnits base{6, 13};
    const struct {
        RECT units;
        RECT pixels;
    } cases[] = {
        {{0, 0, 446, 266}, {0, 0, 669, 432}},     // the main dialog
        {{325, 2, 410, 87}, {488, 3, 615, 141}},  // its picture
        {{1, 1, 3, 5}, {2, 2, 5, 8}},             // 1.5 and 1.625 round up, 4.5 up, 8.125 down
        {{-2, -4, 0, 0}, {-3, -7, 0, 0}},
    };
    for (const auto& conversion : cases) {
        // Halves round away from zero on both sides: 325 gives 487.5 and becomes 488, and -4 gives
        // -6.5 and becomes -7.
        const RECT pixels = platform::dialogUnitsToPixels(conversion.units, base);
        EXPECT_EQ(pixels.left, conversion.pixels.left);
        EXPECT_EQ(pixels.top, conversion.pixels.top);
        EXPECT_EQ(pixels.right, conversion.pixels.right);
        EXPECT_EQ(pixels.bottom, conversion.pixels.bottom);
    }
}

// Adds nothing to the desktop fixture. It separates the tests that create windows from the plain
// arithmetic above.
class DialogLayoutTest : public DesktopTest {};

TEST_F(DialogLayoutTest, DialogAndControlsArePlacedInPixelsOfTheirFont)
{
    const platform::DialogTemplate layout{"Layout", WS_POPUP | WS_CAPTION | DS_SETFONT,
                                          0,        10,
                                          20,       186,
                                          95,       "MS Sans Serif",
                                          8,        {{WC_BUTTONA, "OK", IDOK, BS_DEFPUSHBUTTON, 0, 21, 69, 158, 14}}};
    HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &layout, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    // The same face and size as in the template, so these base units match the dialog's own.
    HFONT font = platform::createDialogFont("MS Sans Serif", 8);
    const platform::DialogBaseUnits base = platform::dialogBaseUnits(font);
    DeleteObject(font);
    const auto pixels = [&](RECT units) { return platform::dialogUnitsToPixels(units, base); };

    RECT client{};
    GetClientRect(dialog, &client);
    // The template's size describes the client area, whose rectangle starts at zero, so right and
    // bottom are its width and height.
    EXPECT_EQ(client.right, pixels({0, 0, 186, 95}).right);
    EXPECT_EQ(client.bottom, pixels({0, 0, 186, 95}).bottom);
    RECT window{};
    GetWindowRect(dialog, &window);
    // The template's position, in contrast, places the window's outer corner.
    EXPECT_EQ(window.left, pixels({10, 20, 0, 0}).left);
    EXPECT_EQ(window.top, pixels({10, 20, 0, 0}).top);

    RECT button{};
    GetWindowRect(GetDlgItem(dialog, IDOK), &button);
    // The edges are converted, not the size: the right edge is 21 + 158 = 179 units, rounded once.
    const RECT expected = pixels({21, 69, 21 + 158, 69 + 14});
    // Measured from the window's corner, so this holds only where the client area starts at that
    // same corner, caption or not.
    EXPECT_EQ(button.left - window.left, expected.left);
    EXPECT_EQ(button.top - window.top, expected.top);
    EXPECT_EQ(button.right - window.left, expected.right);
    EXPECT_EQ(button.bottom - window.top, expected.bottom);

    // Four by eight units are exactly one base unit each way and eight by sixteen are two, so no
    // rounding comes in.
    RECT units{4, 8, 8, 16};
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(units.left, base.x);
    EXPECT_EQ(units.top, base.y);
    EXPECT_EQ(units.right, 2 * base.x);
    EXPECT_EQ(units.bottom, 2 * base.y);
    // The desktop is no dialog and has no units to map with.
    EXPECT_FALSE(MapDialogRect(GetDesktopWindow(), &units));
}

// The controls write with the dialog's font; a template without a font leaves them theirs.
TEST_F(DialogLayoutTest, ControlsWriteWithTheTemplatesFont)
{
    platform::DialogTemplate layout{"Layout",
                                    WS_POPUP | WS_CAPTION | DS_SETFONT,
                                    0,
                                    0,
                                    0,
                                    100,
                                    40,
                                    "MS Sans Serif",
                                    12,
                                    {{WC_STATICA, "Text", IDC_STATIC, WS_VISIBLE, 0, 4, 4, 40, 8},
                                     {WC_BUTTONA, "OK", IDOK, BS_DEFPUSHBUTTON, 0, 50, 4, 40, 14}}};
    HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &layout, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    const LRESULT font = SendMessageA(dialog, WM_GETFONT, 0, 0);
    ASSERT_NE(font, 0);
    // Each control must hold the very same font handle as the dialog, not just an equal font.
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
        EXPECT_EQ(SendMessageA(control, WM_GETFONT, 0, 0), font);
    TEXTMETRICA metrics{};
    HDC dc = CreateCompatibleDC(nullptr);
    // The font is only borrowed from the dialog, so the test does not delete it.
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(font));
    GetTextMetricsA(dc, &metrics);
    DeleteDC(dc);
    // Eight vertical units map to one base height, which must be the cell height of the font just
    // measured.
    RECT units{0, 0, 4, 8};
    MapDialogRect(dialog, &units);
    EXPECT_EQ(units.bottom, metrics.tmHeight);

    // DS_SETFONT and the size of 12 stay set. The empty face alone means that there is no font.
    layout.fontName.clear();
    HWND plain = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &layout, nullptr, nullptr, 0);
    ASSERT_NE(plain, nullptr);
    // A zero answer to WM_GETFONT stands for the system font.
    EXPECT_EQ(SendMessageA(plain, WM_GETFONT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(GetDlgItem(plain, IDOK), WM_GETFONT, 0, 0), 0);
    units = {0, 0, 4, 8};
    MapDialogRect(plain, &units);
    // Back to the system's base units, 8 by 16.
    EXPECT_EQ(units.right, 8);
    EXPECT_EQ(units.bottom, 16);
}

}  // namespace
