#include "platform/gdi/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "platform/gdi/GdiObjects.h"

namespace platform::gdi {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng reports errors by longjmp; nothing with a destructor may live between setjmp and the calls.
bool writeRows(std::FILE* file, const PixelSurface& surface, const RECT& region)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(region.right - region.left),
                 static_cast<png_uint_32>(region.bottom - region.top), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = region.top; y < region.bottom; ++y)
        png_write_row(png, const_cast<png_bytep>(surface.row(y) + region.left * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const PixelSurface& surface, const RECT& region, const char* path)
{
    const RECT clipped = intersection(region, surface.bounds());
    if (isEmpty(clipped) || path == nullptr)
        return false;
    bool written = false;
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "wb"));
        if (file == nullptr)
            return false;
        written = writeRows(file.get(), surface, clipped);
        written = std::fflush(file.get()) == 0 && written;
    }
    if (!written)
        std::remove(path);
    return written;
}

}  // namespace platform::gdi

namespace platform {

bool saveBitmapToPng(HBITMAP bitmap, const char* path)
{
    const auto* object = gdi::GdiObjectTable::instance().find<gdi::BitmapObject>(bitmap);
    return object != nullptr && gdi::writePng(*object->surface, object->surface->bounds(), path);
}

}  // namespace platform
