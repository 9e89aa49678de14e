/*
 * Walks the directory at the start of an icon or cursor file, decodes the images it points to and
 * keeps the one whose width is nearest the wanted size. An entry that points outside the file or
 * does not decode is passed over, so one bad image does not spoil the rest.
 */
#include "platform/resources/IconFile.h"

#include <cstdlib>

#include "platform/resources/LittleEndian.h"

namespace platform::resources {

namespace {

constexpr std::size_t directorySize = 6;
constexpr std::size_t entrySize = 16;
constexpr std::uint16_t iconKind = 1;
constexpr std::uint16_t cursorKind = 2;

}  // namespace

std::optional<DecodedImage> decodeIconFile(std::span<const std::uint8_t> file, int wantedSize)
{
    if (file.size() < directorySize || readU16(file, 0) != 0)
        return std::nullopt;
    const std::uint16_t kind = readU16(file, 2);
    const std::size_t count = readU16(file, 4);
    // The whole directory must be present: three entries need 6 + 3 * 16 = 54 bytes.
    if ((kind != iconKind && kind != cursorKind) || file.size() < directorySize + count * entrySize)
        return std::nullopt;

    std::optional<DecodedImage> best;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = directorySize + i * entrySize;
        const std::uint32_t length = readU32(file, entry + 8);
        const std::uint32_t offset = readU32(file, entry + 12);
        // Subtracting avoids offset + length, which could wrap in 32 bits.
        if (offset > file.size() || length > file.size() - offset)
            continue;
        auto image = decodeIconImage(file.subspan(offset, length));
        if (!image)
            continue;
        // The width comes from the decoded image, not the directory. On a tie the earlier entry
        // stays: for 32 wanted, 16 followed by 48 keeps 16.
        if (!best || std::abs(image->pixels->width() - wantedSize) < std::abs(best->pixels->width() - wantedSize))
            best = std::move(image);
    }
    return best;
}

}  // namespace platform::resources
