#pragma once
// Marker lines are told apart by the sum of their bytes, each taken as a signed 8-bit value. Files in the
// field were written and read that way, so any line with a marker's sum is that marker, whatever its
// characters, and a marker with a trailing blank is not one.

#include <cstdint>
#include <string_view>

constexpr std::int32_t markerSum(std::string_view line)
{
    std::int32_t sum = 0;
    for (char byte : line)
        sum += static_cast<std::int8_t>(byte);
    return sum;
}

constexpr bool isMarker(std::string_view line, std::string_view marker)
{
    return markerSum(line) == markerSum(marker);
}
