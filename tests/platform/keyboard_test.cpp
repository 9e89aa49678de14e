/*
 * Checks how virtual keys translate to scan codes, back again and to characters, and how a key
 * message packs its LPARAM. The tests call plain functions on fixed tables, so they need no window
 * and no order among themselves.
 */
#include "platform/input/Keyboard.h"

#include <gtest/gtest.h>

namespace {

TEST(MapVirtualKey, GivesTheSetOneScanCodes)
{
    struct Case {
        UINT key;
        UINT scanCode;
    };
    // Keys that share a position share a code: VK_PRIOR and VK_NUMPAD9 both give 0x49, VK_INSERT
    // and VK_NUMPAD0 both 0x52. The right shift key has its own code, unlike VK_SHIFT.
    const Case cases[] = {
        {VK_PRIOR, 0x49},  {VK_NEXT, 0x51},    {VK_UP, 0x48},       {VK_DOWN, 0x50},     {VK_LEFT, 0x4B},
        {VK_RIGHT, 0x4D},  {VK_HOME, 0x47},    {VK_END, 0x4F},      {VK_RETURN, 0x1C},   {VK_ESCAPE, 0x01},
        {VK_SPACE, 0x39},  {VK_TAB, 0x0F},     {VK_BACK, 0x0E},     {VK_CONTROL, 0x1D},  {VK_SHIFT, 0x2A},
        {VK_MENU, 0x38},   {VK_ADD, 0x4E},     {VK_SUBTRACT, 0x4A}, {VK_MULTIPLY, 0x37}, {VK_INSERT, 0x52},
        {VK_DELETE, 0x53}, {VK_F1, 0x3B},      {VK_F10, 0x44},      {VK_F11, 0x57},      {VK_F12, 0x58},
        {'A', 0x1E},       {'Q', 0x10},        {'Z', 0x2C},         {'M', 0x32},         {'1', 0x02},
        {'0', 0x0B},       {VK_NUMPAD0, 0x52}, {VK_NUMPAD9, 0x49},  {VK_RSHIFT, 0x36},   {VK_OEM_COMMA, 0x33},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapVirtualKeyA(c.key, MAPVK_VK_TO_VSC), c.scanCode) << std::hex << c.key;
}

TEST(MapVirtualKey, UnknownKeysAndTranslationsGiveZero)
{
    EXPECT_EQ(MapVirtualKeyA(VK_LBUTTON, MAPVK_VK_TO_VSC), 0u) << "mouse buttons have no scan code";
    EXPECT_EQ(MapVirtualKeyA('a', MAPVK_VK_TO_VSC), 0x4Fu) << "0x61 is VK_NUMPAD1, not a letter";
    EXPECT_EQ(MapVirtualKeyA(0, MAPVK_VK_TO_VSC), 0u);
    EXPECT_EQ(MapVirtualKeyA(0xFF, MAPVK_VK_TO_VSC), 0u);
    // 99 is no translation type, so even a known key gives zero.
    EXPECT_EQ(MapVirtualKeyA(VK_PRIOR, 99), 0u);
    // Codes beyond a byte are no key, even where their low byte is one.
    EXPECT_EQ(MapVirtualKeyA(0x100 + VK_PRIOR, MAPVK_VK_TO_VSC), 0u);
    EXPECT_EQ(MapVirtualKeyA(0x100 + 'A', MAPVK_VK_TO_CHAR), 0u);
    EXPECT_EQ(MapVirtualKeyA(0x149, MAPVK_VSC_TO_VK), 0u);
}

TEST(MapVirtualKey, MapsBackAndToCharacters)
{
    // Two keys map to 0x49, so the way back has to prefer one of them.
    EXPECT_EQ(MapVirtualKeyA(0x49, MAPVK_VSC_TO_VK), static_cast<UINT>(VK_PRIOR)) << "not the keypad twin";
    EXPECT_EQ(MapVirtualKeyA(0x1D, MAPVK_VSC_TO_VK), static_cast<UINT>(VK_CONTROL));
    EXPECT_EQ(MapVirtualKeyA(0x1E, MAPVK_VSC_TO_VK), static_cast<UINT>('A'));
    EXPECT_EQ(MapVirtualKeyA(0x7F, MAPVK_VSC_TO_VK), 0u);
    EXPECT_EQ(MapVirtualKeyA('A', MAPVK_VK_TO_CHAR), static_cast<UINT>('A'));
    EXPECT_EQ(MapVirtualKeyA(VK_ADD, MAPVK_VK_TO_CHAR), static_cast<UINT>('+'));
    EXPECT_EQ(MapVirtualKeyA(VK_PRIOR, MAPVK_VK_TO_CHAR), 0u);
}

}  // namespace

TEST(KeyMessageLParam, CarriesRepeatCountScanCodeAndReleaseBits)
{
    struct Case {
        UINT key;
        bool keyUp;
        DWORD expected;
    };
    // The low word is the repeat count, bits 16 to 23 the scan code, bit 24 the extended flag, and
    // bits 30 and 31 are set on release. VK_PRIOR released is 0xC0000000 + 0x01000000 + 0x00490000
    // + 1 = 0xC1490001. The extended flag is expected for every key here, letters included.
    const Case cases[] = {
        {VK_PRIOR, false, 0x01490001u}, {VK_PRIOR, true, 0xC1490001u}, {VK_DOWN, false, 0x01500001u},
        {'A', true, 0xC11E0001u},       {0xFF, false, 0x01000001u},  // no scan code: only the count and the extended
                                                                     // flag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A release sets the top bit, so a signed LPARAM may be negative; the cast compares the
        // low 32 bits only.
        EXPECT_EQ(static_cast<DWORD>(platform::keyMessageLParam(c.key, c.keyUp)), c.expected);
    }
}
