#pragma once
// The process-wide table behind GDI handles. A handle is a small number (it fits in 32 bits like every
// handle of the platform) naming one object; the kind of object is checked on every use, so a stale or
// foreign handle is simply not found. Used on the UI thread only, like the rest of drawing.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelSurface.h"

namespace platform::gdi {

struct BitmapObject {
    std::shared_ptr<PixelSurface> surface;
    WORD bitsPerPixel = 24;
    HDC selectedInto = nullptr;
};

struct BrushObject {
    COLORREF colour = 0;
    bool hollow = false;
};

struct FontObject {
    FontObject(int height = 0, bool bold = false, std::string face = {})
        : height(height), bold(bold), face(std::move(face))
    {}

    // Negative: character height in pixels; positive: cell height in pixels.
    int height = 0;
    bool bold = false;
    std::string face;  // the face name asked for; the font engine picks the file that draws it
};

// An icon or cursor: a picture and, per pixel, whether it is drawn (the mask).
struct IconObject {
    std::shared_ptr<const PixelSurface> image;
    std::vector<bool> opaque;
};

struct DeviceContext {
    std::shared_ptr<PixelSurface> surface;
    HBITMAP bitmap = nullptr;    // memory DCs only: the bitmap that `surface` belongs to
    HWND window = nullptr;       // window DCs only
    POINT origin{0, 0};          // where logical (0, 0) lies on the surface
    RECT clip{0, 0, 0, 0};       // surface coordinates
    std::vector<RECT> excluded;  // surface coordinates: a window DC leaves its visible children alone
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF backgroundColour = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;

    bool isMemory() const { return window == nullptr && bitmap != nullptr; }
    // The bounds of what this DC may touch, in surface coordinates (holes excepted).
    RECT drawableArea() const { return intersection(clip, surface->bounds()); }
    // Whether the DC may touch this pixel of its surface.
    bool canDraw(int surfaceX, int surfaceY) const;
    // Fills the drawable part of a rectangle given in surface coordinates.
    void fill(const RECT& surfaceRect, COLORREF colour);
};

using GdiObject = std::variant<BitmapObject, BrushObject, FontObject, IconObject, DeviceContext>;

class GdiObjectTable {
public:
    static GdiObjectTable& instance();
    // A table with the stock objects; every new table gives them the same handles.
    GdiObjectTable();
    GdiObjectTable(const GdiObjectTable&) = delete;
    GdiObjectTable& operator=(const GdiObjectTable&) = delete;

    std::uintptr_t add(GdiObject object);
    // An object that lives as long as the desktop: stock objects and pictures loaded from resources.
    std::uintptr_t addPermanent(GdiObject object);
    template <typename Kind> Kind* find(const void* handle)
    {
        const auto entry = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
        if (entry == objects_.end())
            return nullptr;
        return std::get_if<Kind>(&entry->second.object);
    }
    bool isStock(const void* handle) const;
    // False for stock objects and unknown handles.
    bool remove(const void* handle);

    HGDIOBJ stockObject(int which) const;
    HBITMAP defaultBitmap() const { return defaultBitmap_; }
    HICON applicationIcon() const { return applicationIcon_; }
    HCURSOR arrowCursor() const { return arrowCursor_; }

    // Goes on numbering objects after the last one `predecessor` made, so that a handle kept from
    // before a reset never names an object made after it.
    void continueNumberingAfter(const GdiObjectTable& predecessor);

private:
    struct Entry {
        GdiObject object;
        bool stock = false;
    };
    std::unordered_map<std::uintptr_t, Entry> objects_;
    std::uintptr_t nextHandle_ = 0x1000;  // above the "system colour + 1" brushes FillRect accepts
    std::unordered_map<int, HGDIOBJ> stock_;
    HBITMAP defaultBitmap_ = nullptr;
    HICON applicationIcon_ = nullptr;
    HCURSOR arrowCursor_ = nullptr;
};

template <typename Handle> Handle toHandle(std::uintptr_t value)
{
    return reinterpret_cast<Handle>(value);
}

inline DeviceContext* findDeviceContext(HDC dc)
{
    return GdiObjectTable::instance().find<DeviceContext>(dc);
}

}  // namespace platform::gdi
