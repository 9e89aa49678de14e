/*
 * Creates and deletes device contexts, selects objects into them and keeps their colour and
 * background settings. DCs, bitmaps, brushes and fonts share one GdiObjectTable, and each call
 * looks its handle up there by type. A memory DC draws on the surface of its selected bitmap. That
 * bitmap's selectedInto mark ties the two together: selectBitmap sets and clears it, DeleteDC
 * clears it, and DeleteObject refuses a bitmap that still has it.
 */
#include "platform/gdi/DeviceContexts.h"

#include <utility>

namespace platform::gdi {

// Any brush or font the caller put in is overwritten; the other fields are kept.
HDC createDeviceContext(DeviceContext dc)
{
    auto& table = GdiObjectTable::instance();
    dc.brush = static_cast<HBRUSH>(table.stockObject(WHITE_BRUSH));
    dc.font = static_cast<HFONT>(table.stockObject(SYSTEM_FONT));
    return toHandle<HDC>(table.add(std::move(dc)));
}

namespace {

HGDIOBJ selectBitmap(HDC handle, DeviceContext& dc, HBITMAP bitmapHandle, BitmapObject& bitmap)
{
    auto& table = GdiObjectTable::instance();
    if (!dc.isMemory())
        return nullptr;
    // Must precede the next test, which would refuse the bitmap because it is already selected,
    // here in this very DC.
    if (dc.bitmap == bitmapHandle)
        return bitmapHandle;
    // A bitmap can be in one DC at a time. The default bitmap is exempt and never marked, because
    // each new memory DC starts with it.
    if (bitmap.selectedInto != nullptr && bitmapHandle != table.defaultBitmap())
        return nullptr;
    // Callers usually select this handle back when done. Selecting bitmap A returns the default;
    // selecting the default again clears A's mark, and A can then be deleted.
    const HBITMAP previous = dc.bitmap;
    if (auto* old = table.find<BitmapObject>(previous); old != nullptr && previous != table.defaultBitmap())
        old->selectedInto = nullptr;
    if (bitmapHandle != table.defaultBitmap())
        bitmap.selectedInto = handle;
    // Handle, surface and clip change together, since the old clip could reach beyond a smaller
    // new bitmap.
    dc.bitmap = bitmapHandle;
    dc.surface = bitmap.surface;
    dc.clip = bitmap.surface->bounds();
    return previous;
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

extern "C" {

HDC CreateCompatibleDC(HDC reference)
{
    if (reference != nullptr && findDeviceContext(reference) == nullptr)
        return nullptr;
    auto& table = GdiObjectTable::instance();
    const HBITMAP initial = table.defaultBitmap();
    DeviceContext dc;
    dc.bitmap = initial;
    dc.surface = table.find<BitmapObject>(initial)->surface;
    dc.clip = dc.surface->bounds();
    return createDeviceContext(std::move(dc));
}

BOOL DeleteDC(HDC handle)
{
    auto& table = GdiObjectTable::instance();
    DeviceContext* dc = findDeviceContext(handle);
    if (dc == nullptr)
        return FALSE;
    // Without this the bitmap would stay marked for a DC that no longer exists, and could be
    // neither deleted nor selected elsewhere.
    if (auto* bitmap = table.find<BitmapObject>(dc->bitmap); bitmap != nullptr && dc->bitmap != table.defaultBitmap())
        bitmap->selectedInto = nullptr;
    table.remove(handle);
    return TRUE;
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    return toHandle<HBRUSH>(GdiObjectTable::instance().add(BrushObject{colour & 0x00FFFFFFu, false}));
}

HGDIOBJ GetStockObject(int which)
{
    return GdiObjectTable::instance().stockObject(which);
}

// The object's type decides which slot it replaces, and the previous handle of that slot is
// returned. A handle of any other type, such as a DC, gives null.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object)
{
    auto& table = GdiObjectTable::instance();
    DeviceContext* dc = findDeviceContext(handle);
    if (dc == nullptr)
        return nullptr;
    if (auto* bitmap = table.find<BitmapObject>(object))
        return selectBitmap(handle, *dc, static_cast<HBITMAP>(object), *bitmap);
    if (table.find<BrushObject>(object) != nullptr)
        return std::exchange(dc->brush, static_cast<HBRUSH>(object));
    if (table.find<FontObject>(object) != nullptr)
        return std::exchange(dc->font, static_cast<HFONT>(object));
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object)
{
    auto& table = GdiObjectTable::instance();
    // Stock objects are shared, so deleting one reports success and leaves it in place.
    if (table.isStock(object))
        return TRUE;
    if (auto* bitmap = table.find<BitmapObject>(object); bitmap != nullptr && bitmap->selectedInto != nullptr)
        return FALSE;
    // DCs must go through DeleteDC, which also releases their bitmap.
    if (table.find<DeviceContext>(object) != nullptr)
        return FALSE;
    return table.remove(object) ? TRUE : FALSE;
}

COLORREF SetTextColor(HDC handle, COLORREF colour)
{
    DeviceContext* dc = findDeviceContext(handle);
    // Returns the previous colour. The mask clears the top byte, so a colour stored here can't be
    // mistaken for CLR_INVALID.
    return dc == nullptr ? CLR_INVALID : std::exchange(dc->textColour, colour & 0x00FFFFFFu);
}

COLORREF GetTextColor(HDC handle)
{
    const DeviceContext* dc = findDeviceContext(handle);
    return dc == nullptr ? CLR_INVALID : dc->textColour;
}

COLORREF SetBkColor(HDC handle, COLORREF colour)
{
    DeviceContext* dc = findDeviceContext(handle);
    return dc == nullptr ? CLR_INVALID : std::exchange(dc->backgroundColour, colour & 0x00FFFFFFu);
}

COLORREF GetBkColor(HDC handle)
{
    const DeviceContext* dc = findDeviceContext(handle);
    return dc == nullptr ? CLR_INVALID : dc->backgroundColour;
}

int SetBkMode(HDC handle, int mode)
{
    DeviceContext* dc = findDeviceContext(handle);
    // Zero is neither of the two modes, so it can serve as the failure result.
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(dc->backgroundMode, mode);
}

int GetBkMode(HDC handle)
{
    const DeviceContext* dc = findDeviceContext(handle);
    return dc == nullptr ? 0 : dc->backgroundMode;
}

}  // extern "C"
