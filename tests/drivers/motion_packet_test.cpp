/*
 * Pins the bit layout of drivers::packMotion: both 32-bit words carry three signed axes, 11, 11
 * and 10 bits wide from the lowest bit up.
 */
#include "drivers/contract/MotionPacket.h"

#include <gtest/gtest.h>

TEST(DriverMotionPacket, EachAxisLandsInItsOwnFieldAsTwosComplement)
{
    struct Case {
        std::array<int, 6> values;
        std::uint32_t wParam;
        std::uint32_t lParam;
    };
    // Values beyond a field saturate instead of spilling into the next: 2000 becomes 1023, -2000
    // becomes -1024, 1000 becomes 511.
    const Case cases[] = {
        {{-1, 0, 0, 0, 0, 0}, 0x000007FF, 0},    {{-1024, 1, 0, 0, 0, 0}, 0x00000C00, 0},
        {{0, 1023, 0, 0, 0, 0}, 0x001FF800, 0},  {{0, 0, -1, 0, 0, 0}, 0xFFC00000, 0},
        {{0, 0, 511, 0, 0, 0}, 0x7FC00000, 0},   {{0, 0, -512, 0, 0, 0}, 0x80000000, 0},
        {{0, 0, 0, -1, 1, -512}, 0, 0x80000FFF}, {{2000, -2000, 1000, -3000, 3000, -1000}, 0x7FE003FF, 0x801FFC00},
    };
    for (const auto& c : cases) {
        auto packet = drivers::packMotion(c.values);
        EXPECT_EQ(packet.wParam, c.wParam);
        EXPECT_EQ(static_cast<std::uint32_t>(packet.lParam), c.lParam);
    }
}
