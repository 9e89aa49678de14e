/*
 * Clamps six axis values and packs them three to a 32-bit word, one word per message parameter.
 */
#include "drivers/contract/MotionPacket.h"

#include <algorithm>

namespace drivers {

namespace {

std::uint32_t field(int value, int width)
{
    // For width 11 the limit is 1024: 1500 becomes 1023, and -1 becomes 0x7FF once masked. The
    // mask keeps a negative value's sign bits out of the neighbouring fields.
    const int limit = 1 << (width - 1);
    const int clamped = std::clamp(value, -limit, limit - 1);
    return static_cast<std::uint32_t>(clamped) & ((1u << width) - 1);
}

std::uint32_t packThree(int first, int second, int third)
{
    return field(first, 11) | field(second, 11) << 11 | field(third, 10) << 22;
}

}

MotionPacket packMotion(const std::array<int, 6>& values)
{
    return {packThree(values[0], values[1], values[2]),
            static_cast<LPARAM>(static_cast<std::int32_t>(packThree(values[3], values[4], values[5])))};
}

}
