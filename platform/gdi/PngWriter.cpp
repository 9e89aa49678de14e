/*
 * Encodes RGB rows to PNG in memory through libpng, and opens the output file only once the
 * encoding has succeeded. writePng clips the region and hands encodePng a pointer into the
 * surface; encodeRows drives libpng, whose output appendBytes gathers in a string. saveBitmapToPng
 * looks up a bitmap handle and sends its whole surface down the same path.
 */
#include "platform/gdi/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/gdi/GdiObjects.h"

namespace platform::gdi {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Passing no flush function would make libpng use its default, which treats the io pointer as a
// FILE*; here it is a string.
void flushNothing(png_structp) {}

// libpng reports errors by longjmp; nothing with a destructor may live between setjmp and the calls.
bool encodeRows(std::string& out, const std::uint8_t* rgb, int width, int height, std::size_t stride)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error in a later call lands here again with a nonzero value, so one branch cleans
    // up after both kinds of failure. Neither pointer changes after setjmp, which keeps their
    // values defined after the jump.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb + static_cast<std::size_t>(y) * stride));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string encodePng(const std::uint8_t* rgb, int width, int height, std::size_t stride)
{
    std::string out;
    // A failed encoding may leave part of a PNG in `out`; the empty result discards it.
    if (rgb == nullptr || width <= 0 || height <= 0 || !encodeRows(out, rgb, width, height, stride))
        return {};
    return out;
}

bool writePng(const PixelSurface& surface, const RECT& region, const char* path)
{
    const RECT clipped = intersection(region, surface.bounds());
    if (isEmpty(clipped) || path == nullptr)
        return false;
    // The stride is the full surface row, not the clipped width, so each step lands in the same
    // column one row down. With a surface 100 wide and a region at left 10, top 5, the first byte
    // is 5 * 300 + 30 = 1530.
    const std::string bytes = encodePng(surface.row(clipped.top) + static_cast<std::ptrdiff_t>(clipped.left) * 3,
                                        clipped.right - clipped.left, clipped.bottom - clipped.top,
                                        static_cast<std::size_t>(surface.width()) * 3);
    if (bytes.empty())
        return false;
    std::ofstream file(path, std::ios::binary);
    // Small files may sit in the stream's buffer, so a full disk may show only at the flush.
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !file.flush()) {
        file.close();
        std::remove(path);
        return false;
    }
    return true;
}

}  // namespace platform::gdi

namespace platform {

bool saveBitmapToPng(HBITMAP bitmap, const char* path)
{
    const auto* object = gdi::GdiObjectTable::instance().find<gdi::BitmapObject>(bitmap);
    return object != nullptr && gdi::writePng(*object->surface, object->surface->bounds(), path);
}

}  // namespace platform
