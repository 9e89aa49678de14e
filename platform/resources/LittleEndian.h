#pragma once
// Reading the little-endian numbers of bitmap and icon files; callers check the bounds first.

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::resources {

inline std::uint16_t readU16(std::span<const std::uint8_t> data, std::size_t at)
{
    return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
}

inline std::uint32_t readU32(std::span<const std::uint8_t> data, std::size_t at)
{
    return readU16(data, at) | static_cast<std::uint32_t>(readU16(data, at + 2)) << 16;
}

}  // namespace platform::resources
