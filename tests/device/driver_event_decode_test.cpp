#include "device/DriverEvent.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Both window handles are null, so the window found in a decoded event can only have come from the
// argument.
const DeviceLink connected{nullptr, nullptr, 0xC001, 0xC002, 0xC003, 0xC004};
const HWND hiddenWindow = reinterpret_cast<HWND>(0x1234);

// The fields are 11, 11 and 10 bits wide in two's complement. In 0x5FFFEBFF the low 11 bits are
// 0x3FF, or 1023; the next 11 are 0x7FD, or -3; the top 10 are 0x17F, or 383.
struct FieldCase {
    std::uint32_t word;
    std::array<std::int32_t, 3> values;  // the three fields of the word, lowest bits first
};

// Every field's extremes and the bits next to its sign bit.
const FieldCase fieldCases[] = {
    {0x00000000, {0, 0, 0}},     {0x00000001, {1, 0, 0}},    {0x000007FF, {-1, 0, 0}},      {0x000003FF, {1023, 0, 0}},
    {0x00000400, {-1024, 0, 0}}, {0x00000800, {0, 1, 0}},    {0x001FF800, {0, 1023, 0}},    {0x00200000, {0, -1024, 0}},
    {0x003FF800, {0, -1, 0}},    {0x00400000, {0, 0, 1}},    {0x7FC00000, {0, 0, 511}},     {0x80000000, {0, 0, -512}},
    {0xFFC00000, {0, 0, -1}},    {0xFFFFFFFF, {-1, -1, -1}}, {0x5FFFEBFF, {1023, -3, 383}},
};

DriverEvent decodeMotion(WPARAM wParam, LPARAM lParam)
{
    DriverEvent event;
    EXPECT_EQ(decodeDriverMessage(connected, hiddenWindow, connected.motionMessage, wParam, lParam, event),
              MotionEvent);
    EXPECT_EQ(event.kind, MotionEvent);
    EXPECT_EQ(event.window, hiddenWindow);
    return event;
}

}

TEST(DriverEventDecode, MotionFieldsOfWParamAreXYZ)
{
    for (const auto& c : fieldCases) {
        DriverEvent event = decodeMotion(c.word, 0);
        EXPECT_EQ((std::array{event.x, event.y, event.z}), c.values) << std::hex << c.word;
        // The other parameter was zero, so a non-zero value here would mean that bits leaked
        // between the two halves.
        EXPECT_EQ((std::array{event.a, event.b, event.c}), (std::array{0, 0, 0})) << std::hex << c.word;
    }
}

TEST(DriverEventDecode, MotionFieldsOfLParamAreABC)
{
    for (const auto& c : fieldCases) {
        // LPARAM is signed: a word with its top bit set arrives sign-extended.
        DriverEvent event = decodeMotion(0, static_cast<LPARAM>(static_cast<std::int32_t>(c.word)));
        EXPECT_EQ((std::array{event.a, event.b, event.c}), c.values) << std::hex << c.word;
        EXPECT_EQ((std::array{event.x, event.y, event.z}), (std::array{0, 0, 0})) << std::hex << c.word;
    }
}

TEST(DriverEventDecode, OnlyTheLowThirtyTwoBitsOfAParameterAreRead)
{
    // Where parameters are 32 bits wide there is no upper half to ignore.
    if constexpr (sizeof(WPARAM) > 4) {
        DriverEvent event =
            decodeMotion(static_cast<WPARAM>(0xABCD'0000'0000'07FFull), static_cast<LPARAM>(0x1'0040'0000ll));
        // The low half of wParam is 0x7FF, which makes x -1. The low half of lParam is 0x00400000,
        // the lowest bit of the third field, which makes c 1.
        EXPECT_EQ((std::array{event.x, event.y, event.z, event.a, event.b, event.c}), (std::array{-1, 0, 0, 0, 0, 1}));
    }
}

TEST(DriverEventDecode, ButtonMessagesCarryTheButtonNumber)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        std::int32_t kind;
    };
    for (const auto& c : {Case{connected.buttonPressMessage, 3, ButtonPressedEvent},
                          Case{connected.buttonReleaseMessage, 0xFFFFFFFF, ButtonReleasedEvent},
                          Case{connected.buttonPressMessage, 0, ButtonPressedEvent}}) {
        DriverEvent event;
        event.x = 17;
        EXPECT_EQ(decodeDriverMessage(connected, hiddenWindow, c.message, c.wParam, 99, event), c.kind);
        EXPECT_EQ(event.kind, c.kind);
        EXPECT_EQ(event.button, static_cast<std::uint32_t>(c.wParam));
        EXPECT_EQ(event.window, hiddenWindow);
        EXPECT_EQ(event.x, 17) << "a button message leaves the axis values alone";
    }
}

TEST(DriverEventDecode, OtherMessagesLeaveTheEventUntouched)
{
    const DeviceLink unconnected{};
    struct Case {
        const DeviceLink& link;
        UINT message;
    };
    for (const auto& c : {Case{connected, connected.commandMessage}, Case{connected, 0x0113}, Case{connected, 0},
                          Case{unconnected, 0}, Case{unconnected, 0xC001}}) {
        DriverEvent event;
        event.kind = ButtonPressedEvent;
        event.button = 4;
        event.y = -7;
        EXPECT_EQ(decodeDriverMessage(c.link, hiddenWindow, c.message, 0x7FF, 0x7FF, event), NoDriverEvent)
            << c.message;
        EXPECT_EQ(event.window, nullptr);
        EXPECT_EQ(event.kind, ButtonPressedEvent);
        EXPECT_EQ(event.button, 4u);
        EXPECT_EQ(event.y, -7);
    }
}
