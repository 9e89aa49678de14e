/*
 * Compares axes by magnitude, so that direction plays no part in choosing the strongest axis or
 * reporting movement.
 */
#include "core/AxisValues.h"

#include <cstddef>

namespace {
constexpr std::uint32_t movingThreshold = 100;
}

std::uint32_t axisMagnitude(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    // Unsigned negation wraps, so -2147483648 gives 2147483648, where negating the signed value
    // would overflow.
    return value < 0 ? 0u - bits : bits;
}

void keepDominantAxis(AxisValues& values)
{
    std::size_t dominant = 0;
    for (std::size_t axis = 1; axis < values.size(); ++axis) {
        // Strictly greater keeps the earlier axis: with 50, -80, 80 the second stays dominant.
        if (axisMagnitude(values[axis]) > axisMagnitude(values[dominant]))
            dominant = axis;
    }
    for (std::size_t axis = 0; axis < values.size(); ++axis) {
        if (axis != dominant)
            values[axis] = 0;
    }
}

std::uint32_t movingAxesMask(const AxisValues& values)
{
    std::uint32_t mask = 0;
    for (std::size_t axis = 0; axis < values.size(); ++axis) {
        if (axisMagnitude(values[axis]) > movingThreshold)
            mask |= 1u << axis;
    }
    return mask;
}
