#include "DesktopFixture.h"

#include "platform/controls/Controls.h"
#include "platform/dialog/Dialog.h"
#include "platform/dialog/DialogUnits.h"

namespace {

TEST(DialogUnits, BaseUnitsOfTheTemplateFont)
{
    const struct {
        const char* font;
        int points;
        int x;
        int y;
    } cases[] = {
        {"MS Sans Serif", 8, 6, 13}, {"", 8, 8, 16}, {"MS Sans Serif", 0, 8, 16}, {"MS Sans Serif", 10, 8, 16},
        {"MS Sans Serif", 12, 9, 20}, {"Anything", 8, 6, 13},
    };
    for (const auto& font : cases) {
        const platform::DialogBaseUnits base = platform::dialogBaseUnits(font.font, font.points);
        EXPECT_EQ(base.x, font.x) << font.font << " " << font.points;
        EXPECT_EQ(base.y, font.y) << font.font << " " << font.points;
    }
}

TEST(DialogUnits, ConversionRoundsToTheNearestPixel)
{
    const platform::DialogBaseUnits base{6, 13};
    const struct {
        RECT units;
        RECT pixels;
    } cases[] = {
        {{0, 0, 446, 266}, {0, 0, 669, 432}},    // the main dialog
        {{325, 2, 410, 87}, {488, 3, 615, 141}}, // its picture
        {{1, 1, 3, 5}, {2, 2, 5, 8}},            // 1.5 and 1.625 round up, 4.5 up, 8.125 down
        {{-2, -4, 0, 0}, {-3, -7, 0, 0}},
    };
    for (const auto& conversion : cases) {
        const RECT pixels = platform::dialogUnitsToPixels(conversion.units, base);
        EXPECT_EQ(pixels.left, conversion.pixels.left);
        EXPECT_EQ(pixels.top, conversion.pixels.top);
        EXPECT_EQ(pixels.right, conversion.pixels.right);
        EXPECT_EQ(pixels.bottom, conversion.pixels.bottom);
    }
}

class DialogLayoutTest : public DesktopTest {};

TEST_F(DialogLayoutTest, DialogAndControlsArePlacedInPixelsOfTheirFont)
{
    const platform::DialogTemplate layout{"Layout", WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 10, 20, 186, 95,
                                          "MS Sans Serif", 8,
                                          {{WC_BUTTONA, "OK", IDOK, BS_DEFPUSHBUTTON, 0, 21, 69, 158, 14}}};
    HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &layout, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 279);
    EXPECT_EQ(client.bottom, 154);
    RECT window{};
    GetWindowRect(dialog, &window);
    EXPECT_EQ(window.left, 15);
    EXPECT_EQ(window.top, 33);

    RECT button{};
    GetWindowRect(GetDlgItem(dialog, IDOK), &button);
    EXPECT_EQ(button.left - window.left, 32);
    EXPECT_EQ(button.top - window.top, 112);
    EXPECT_EQ(button.right - button.left, 237);
    EXPECT_EQ(button.bottom - button.top, 23);

    RECT units{4, 8, 8, 16};
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(units.left, 6);
    EXPECT_EQ(units.top, 13);
    EXPECT_EQ(units.right, 12);
    EXPECT_EQ(units.bottom, 26);
    EXPECT_FALSE(MapDialogRect(GetDesktopWindow(), &units));
}

}  // namespace
