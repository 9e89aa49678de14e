#pragma once
// The client surfaces of top-level windows, and where on them each window draws. A window has no
// frame here, so a top-level window's surface is its whole rectangle; a child draws into its top-level
// window's surface at its own offset, inside its own and its ancestors' rectangles, and leaves its
// visible children alone (each child paints itself).

#include <map>
#include <memory>

#include "platform/gdi/GdiObjects.h"

namespace platform::gdi {

struct WindowPlacement {
    std::shared_ptr<PixelSurface> surface;
    POINT origin{0, 0};  // the window's client (0, 0) on the surface
    RECT clip{0, 0, 0, 0};
    std::vector<RECT> excluded;
    HWND topLevel = nullptr;
};

class WindowSurfaces {
public:
    static WindowSurfaces& instance();
    WindowSurfaces() = default;
    WindowSurfaces(const WindowSurfaces&) = delete;
    WindowSurfaces& operator=(const WindowSurfaces&) = delete;

    // Where `window` draws; false for a handle that is not a window. A null window is the screen.
    bool placement(HWND window, WindowPlacement& placement);
    // The rectangle of `window` on its top-level surface.
    bool windowArea(HWND window, RECT& area, HWND& topLevel);

private:
    std::shared_ptr<PixelSurface> surfaceOf(HWND topLevel);

    // New surfaces show the button face, the colour of a dialog that has not painted yet.
    std::map<HWND, std::shared_ptr<PixelSurface>> surfaces_;
    std::shared_ptr<PixelSurface> screen_;
};

}  // namespace platform::gdi
