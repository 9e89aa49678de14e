// Pictures from resources: bitmaps, icons and cursors, and drawing an icon.

#include <map>

#include "platform/desktop/Desktop.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/resources/IconFile.h"
#include "platform/resources/ResourceTable.h"

using namespace platform::gdi;
using namespace platform::resources;

namespace {

// Hands back the resource handle in `found` as well, which loadPicture uses as its cache key. For
// a missing resource the null handle passes through LoadResource and LockResource as null, and the
// result is an empty span.
std::span<const std::uint8_t> resourceBytes(HMODULE module, LPCSTR name, LPCSTR type, HRSRC& found)
{
    found = FindResourceA(module, name, type);
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
    if (data == nullptr)
        return {};
    return {data, SizeofResource(module, found)};
}

// Icons and cursors from resources are loaded once and shared, so loading one again gives the same handle.
HGDIOBJ loadPicture(HMODULE module, LPCSTR name, LPCSTR type)
{
    auto& loaded = platform::detail::Desktop::current().loadedPictures;
    HRSRC found = nullptr;
    const auto bytes = resourceBytes(module, name, type, found);
    if (bytes.empty())
        return nullptr;
    // The key is the resource handle, not the name, so "#5" and id 5 share one picture. Looking
    // here before decoding is what makes a second load return the same handle.
    if (const auto known = loaded.find(found); known != loaded.end())
        return known->second;
    // Cursors are picked by the icon width too.
    auto image = decodeIconFile(bytes, GetSystemMetrics(SM_CXICON));
    if (!image)
        return nullptr;
    const auto handle = toHandle<HGDIOBJ>(
        GdiObjectTable::instance().addPermanent(IconObject{std::move(image->pixels), std::move(image->opaque)}));
    // Only successes are remembered; an image that fails to decode is tried again on the next
    // load.
    loaded.emplace(found, handle);
    return handle;
}

bool sameId(LPCSTR name, LPCSTR stock)
{
    // Compares ids held in pointer values and does not read the name as text, so a string name
    // never matches a stock picture.
    return IS_INTRESOURCE(name) && name == stock;
}

}  // namespace

extern "C" {

HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name)
{
    if (module == nullptr)
        return nullptr;
    HRSRC found = nullptr;
    // A missing resource arrives as an empty span, which fails the decoder's size check, so it
    // needs no test of its own. Nothing is cached: each successful call creates another bitmap.
    const auto image = decodeBmpFile(resourceBytes(module, name, RT_BITMAP, found));
    if (!image)
        return nullptr;
    return createBitmap(image->pixels, image->bitsPerPixel);
}

HICON LoadIconA(HINSTANCE module, LPCSTR name)
{
    // Here a null module means the stock pictures, whereas FindResourceA takes it to mean the
    // program.
    if (module == nullptr)
        return sameId(name, IDI_APPLICATION) ? GdiObjectTable::instance().applicationIcon() : nullptr;
    return static_cast<HICON>(loadPicture(module, name, RT_GROUP_ICON));
}

HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name)
{
    if (module == nullptr)
        return sameId(name, IDC_ARROW) ? GdiObjectTable::instance().arrowCursor() : nullptr;
    return static_cast<HCURSOR>(loadPicture(module, name, RT_GROUP_CURSOR));
}

// Shared icons stay; anything else that is an icon is released.
BOOL DestroyIcon(HICON icon)
{
    auto& table = GdiObjectTable::instance();
    if (table.find<IconObject>(icon) == nullptr)
        return FALSE;
    // A stock icon is left in the table, yet the call still reports success.
    if (!table.isStock(icon))
        table.remove(icon);
    return TRUE;
}

BOOL DrawIcon(HDC handle, int x, int y, HICON icon)
{
    DeviceContext* dc = findDeviceContext(handle);
    const auto* picture = GdiObjectTable::instance().find<IconObject>(icon);
    if (dc == nullptr || picture == nullptr)
        return FALSE;
    const int width = picture->image->width();
    for (int row = 0; row < picture->image->height(); ++row) {
        for (int column = 0; column < width; ++column) {
            // The context's origin shifts the position onto the surface: x = 10, column 3 and
            // origin 100 give 113.
            const int surfaceX = x + column + dc->origin.x;
            const int surfaceY = y + row + dc->origin.y;
            // The mask is indexed row by row from the top, the order decodeIconImage fills it in.
            // Hidden pixels are not written, so the background shows through. canDraw is asked for
            // each pixel, so an icon that is partly refused still draws the rest.
            if (picture->opaque[static_cast<std::size_t>(row) * width + column] && dc->canDraw(surfaceX, surfaceY))
                dc->surface->setPixel(surfaceX, surfaceY, picture->image->pixel(column, row));
        }
    }
    return TRUE;
}

}  // extern "C"
