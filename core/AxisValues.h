#pragma once
// The six values of one motion event in axis order X, Y, Z, A, B, C, and what the routing does with them.

#include <array>
#include <cstdint>

using AxisValues = std::array<std::int32_t, 6>;

// The absolute value as an unsigned 32-bit number, defined for the most negative value too.
std::uint32_t axisMagnitude(std::int32_t value);

// Keeps only the axis with the largest absolute value and zeroes the other five. On a tie the earliest
// axis in the order X to C wins, so applying the filter to its own output changes nothing.
void keepDominantAxis(AxisValues& values);

// Bit k (0 = X ... 5 = C) set for every axis whose absolute value is above 100: the axes the main dialog
// shows as moving.
std::uint32_t movingAxesMask(const AxisValues& values);
