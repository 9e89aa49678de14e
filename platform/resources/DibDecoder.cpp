/*
 * Turns uncompressed 24- and 32-bit bitmaps held in memory into pixel surfaces. Both decoders get
 * the header from readHeader, have the dimensions checked by acceptableSize and pass the colour
 * rows to readPixels, which makes a surface only when enough data is there. They differ in where
 * the colour rows start and in what the stored height means. The icon decoder goes on to read the
 * one-bit mask behind the colour rows. A failed check ends in an empty result.
 */
#include "platform/resources/DibDecoder.h"

#include <cstdlib>

#include "platform/resources/LittleEndian.h"

namespace platform::resources {

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t infoHeaderSize = 40;
constexpr std::uint32_t uncompressed = 0;

struct DibHeader {
    std::uint32_t headerSize;
    // Wider than the stored 32-bit fields, so taking the absolute value of the smallest possible
    // height cannot overflow.
    long long width;
    long long height;  // negative: rows stored top-down
    std::uint16_t bitsPerPixel;
};

std::optional<DibHeader> readHeader(std::span<const std::uint8_t> dib)
{
    // Must come first: readU16 and readU32 do not check bounds, and the reads below reach up to
    // byte 19.
    if (dib.size() < infoHeaderSize)
        return std::nullopt;
    DibHeader header{readU32(dib, 0), static_cast<std::int32_t>(readU32(dib, 4)),
                     static_cast<std::int32_t>(readU32(dib, 8)), readU16(dib, 14)};
    // Callers rely on headerSize being no larger than the span when they skip the header. Offset
    // 12 is the plane count, offset 16 the compression method.
    if (header.headerSize < infoHeaderSize || header.headerSize > dib.size() || readU16(dib, 12) != 1 ||
        readU32(dib, 16) != uncompressed || (header.bitsPerPixel != 24 && header.bitsPerPixel != 32))
        return std::nullopt;
    return header;
}

std::size_t rowBytes(long long width, int bitsPerPixel)
{
    // Rows are padded to whole 32-bit words. Five pixels at 24 bits are 120 bits; (120 + 31) / 32
    // gives 4 words, so 16 bytes, the last of them padding.
    return static_cast<std::size_t>((width * bitsPerPixel + 31) / 32 * 4);
}

// Reads `height` rows of colour starting at `pixels`, bottom-up unless `topDown`.
std::shared_ptr<gdi::PixelSurface> readPixels(std::span<const std::uint8_t> pixels, int width, int height,
                                              int bitsPerPixel, bool topDown)
{
    const std::size_t stride = rowBytes(width, bitsPerPixel);
    if (pixels.size() < stride * static_cast<std::size_t>(height))
        return nullptr;
    auto surface = std::make_shared<gdi::PixelSurface>(width, height, RGB(0, 0, 0));
    const int bytesPerPixel = bitsPerPixel / 8;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* source = pixels.data() + stride * row;
        // Bottom-up data starts with the lowest row: at height 3, row 0 goes to y = 2.
        const int y = topDown ? row : height - 1 - row;
        // Colours are stored blue, green, red; the fourth byte of a 32-bit pixel is skipped. Row
        // padding needs no step here because source is set afresh for each row.
        for (int x = 0; x < width; ++x, source += bytesPerPixel)
            surface->setPixel(x, y, RGB(source[2], source[1], source[0]));
    }
    return surface;
}

}  // namespace

std::optional<DecodedImage> decodeBmpFile(std::span<const std::uint8_t> file)
{
    if (file.size() < fileHeaderSize + infoHeaderSize || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    const std::uint32_t pixelOffset = readU32(file, 10);
    const auto header = readHeader(file.subspan(fileHeaderSize));
    if (!header || pixelOffset > file.size() ||
        !gdi::PixelSurface::acceptableSize(header->width, std::abs(header->height)))
        return std::nullopt;
    const int width = static_cast<int>(header->width);
    const int height = static_cast<int>(std::abs(header->height));
    // The pixel offset counts from the start of the file, not from the bitmap header. The sign of
    // the height only selects the row order.
    auto pixels = readPixels(file.subspan(pixelOffset), width, height, header->bitsPerPixel, header->height < 0);
    if (pixels == nullptr)
        return std::nullopt;
    return DecodedImage{std::move(pixels), header->bitsPerPixel, {}};
}

std::optional<DecodedImage> decodeIconImage(std::span<const std::uint8_t> image)
{
    const auto header = readHeader(image);
    // The stored height covers the colour rows and the mask rows.
    if (!header || header->height <= 0 || header->height % 2 != 0 ||
        !gdi::PixelSurface::acceptableSize(header->width, header->height / 2))
        return std::nullopt;
    const int width = static_cast<int>(header->width);
    // An icon 32 pixels high stores a height of 64.
    const int height = static_cast<int>(header->height / 2);
    const auto colourRows = image.subspan(header->headerSize);
    auto pixels = readPixels(colourRows, width, height, header->bitsPerPixel, false);
    if (pixels == nullptr)
        return std::nullopt;
    // Stays in bounds only because readPixels has already found the colour rows complete, so this
    // must follow the null check.
    const auto maskRows = colourRows.subspan(rowBytes(width, header->bitsPerPixel) * height);
    // Mask rows hold one bit per pixel with the same padding: 48 pixels need 2 words, 8 bytes.
    const std::size_t maskStride = rowBytes(width, 1);
    if (maskRows.size() < maskStride * height)
        return std::nullopt;
    std::vector<bool> opaque(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* mask = maskRows.data() + maskStride * row;
        const int y = height - 1 - row;
        // The leftmost pixel is the highest bit, so x = 10 tests mask[1] against 0x20. A set bit
        // hides the pixel.
        for (int x = 0; x < width; ++x)
            opaque[static_cast<std::size_t>(y) * width + x] = (mask[x / 8] & (0x80 >> (x % 8))) == 0;
    }
    return DecodedImage{std::move(pixels), header->bitsPerPixel, std::move(opaque)};
}

}  // namespace platform::resources
