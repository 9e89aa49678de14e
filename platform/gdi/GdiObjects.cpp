/*
 * Keeps the objects behind GDI handles and decides which pixels a device context may touch. The
 * table's constructor registers the stock objects through the same counter that numbers later
 * objects, then marks them so that remove refuses them. Drawing passes through the clip rectangle,
 * the surface bounds and the excluded rectangles, all in surface coordinates; canDraw answers for
 * one pixel, while fill works out whole runs and leaves the writing to the surface.
 */
#include "platform/gdi/GdiObjects.h"

#include "platform/desktop/Desktop.h"

#include "platform/gdi/StockPictures.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform::gdi {

namespace {
// Right and bottom edges are exclusive, so two rectangles that share an edge never both claim a
// pixel.
bool inside(const RECT& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}
}  // namespace

bool DeviceContext::canDraw(int surfaceX, int surfaceY) const
{
    if (!inside(drawableArea(), surfaceX, surfaceY))
        return false;
    for (const RECT& hole : excluded)
        if (inside(hole, surfaceX, surfaceY))
            return false;
    return true;
}

void DeviceContext::fill(const RECT& surfaceRect, COLORREF colour)
{
    const RECT area = intersection(surfaceRect, drawableArea());
    // Without holes one clipped fill is enough, and the per-row work below is skipped.
    if (excluded.empty()) {
        surface->fill(area, colour);
        return;
    }
    // Row by row, the runs between the holes: a window's background is filled around every child on
    // each repaint, and testing each pixel against every child made that the bulk of a busy run.
    std::vector<std::pair<int, int>> holes;
    for (int y = area.top; y < area.bottom; ++y) {
        holes.clear();
        for (const RECT& hole : excluded)
            if (y >= hole.top && y < hole.bottom && hole.left < hole.right)
                holes.emplace_back(hole.left, hole.right);
        // Sorted by left edge, the holes can be passed in one sweep. With an area from 0 to 100
        // and holes 10-30 and 20-40, the runs filled are 0-10 and 40-100.
        std::sort(holes.begin(), holes.end());
        int x = area.left;
        for (const auto& [holeLeft, holeRight] : holes) {
            if (holeLeft > x)
                surface->fill(RECT{x, y, std::min(holeLeft, area.right), y + 1}, colour);
            // The maximum keeps x from moving back when a hole lies inside an earlier one or ends
            // left of the area.
            x = std::max(x, holeRight);
        }
        if (x < area.right)
            surface->fill(RECT{x, y, area.right, y + 1}, colour);
    }
}

GdiObjectTable& GdiObjectTable::instance()
{
    // The table belongs to the current desktop, so a handle means something only while that
    // desktop's table is in use.
    return platform::detail::Desktop::current().gdiObjects;
}

GdiObjectTable::GdiObjectTable()
{
    const struct {
        int which;
        COLORREF colour;
        bool hollow;
    } brushes[] = {
        {WHITE_BRUSH, RGB(255, 255, 255), false}, {LTGRAY_BRUSH, RGB(192, 192, 192), false},
        {GRAY_BRUSH, RGB(128, 128, 128), false},  {DKGRAY_BRUSH, RGB(64, 64, 64), false},
        {BLACK_BRUSH, RGB(0, 0, 0), false},       {NULL_BRUSH, RGB(0, 0, 0), true},
    };
    // Handles are given out in sequence, so the order of the addPermanent calls in this
    // constructor fixes the stock handles.
    for (const auto& brush : brushes)
        stock_[brush.which] = toHandle<HGDIOBJ>(addPermanent(BrushObject{brush.colour, brush.hollow}));

    // Dialog text is "MS Sans Serif" at 8 points on a 96 dpi screen; the system font is the bold 16-pixel one.
    constexpr int guiCharacterHeight = -11;
    constexpr int systemCellHeight = 16;
    stock_[ANSI_VAR_FONT] = toHandle<HGDIOBJ>(addPermanent(FontObject{guiCharacterHeight, false, "MS Sans Serif"}));
    stock_[DEFAULT_GUI_FONT] = toHandle<HGDIOBJ>(addPermanent(FontObject{guiCharacterHeight, false, "MS Sans Serif"}));
    stock_[SYSTEM_FONT] = toHandle<HGDIOBJ>(addPermanent(FontObject{systemCellHeight, true}));

    // Every new memory DC starts with this 1 x 1 bitmap, as there is always something to draw on.
    defaultBitmap_ =
        toHandle<HBITMAP>(addPermanent(BitmapObject{std::make_shared<PixelSurface>(1, 1, RGB(0, 0, 0)), 24, nullptr}));
    applicationIcon_ = toHandle<HICON>(addPermanent(makeApplicationIcon()));
    arrowCursor_ = toHandle<HCURSOR>(addPermanent(makeArrowCursor()));
}

std::uintptr_t GdiObjectTable::add(GdiObject object)
{
    // The counter only grows, so a removed object's number is not given to a later one.
    const std::uintptr_t handle = nextHandle_++;
    objects_.emplace(handle, Entry{std::move(object), false});
    return handle;
}

std::uintptr_t GdiObjectTable::addPermanent(GdiObject object)
{
    const std::uintptr_t handle = add(std::move(object));
    objects_.at(handle).stock = true;
    return handle;
}

bool GdiObjectTable::isStock(const void* handle) const
{
    const auto entry = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
    return entry != objects_.end() && entry->second.stock;
}

bool GdiObjectTable::remove(const void* handle)
{
    const auto entry = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (entry == objects_.end() || entry->second.stock)
        return false;
    // This destroys the object: pointers that find returned for it dangle, while those to other
    // entries stay valid.
    objects_.erase(entry);
    return true;
}

void GdiObjectTable::continueNumberingAfter(const GdiObjectTable& predecessor)
{
    // Taking the larger value means the counter never drops below handles this table has already
    // given out.
    nextHandle_ = std::max(nextHandle_, predecessor.nextHandle_);
}

HGDIOBJ GdiObjectTable::stockObject(int which) const
{
    const auto entry = stock_.find(which);
    return entry == stock_.end() ? nullptr : entry->second;
}

}  // namespace platform::gdi
