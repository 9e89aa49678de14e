#pragma once
// One paint request of a window, as a scope: BeginPaint when made, EndPaint when it ends, and the
// client rectangle to paint. A window that cannot be painted gives a scope that is false.

#include "platform/gdi/WindowPainting.h"

namespace platform::controls {

class PaintScope {
public:
    explicit PaintScope(HWND window);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    explicit operator bool() const { return dc_ != nullptr; }
    HDC dc() const { return dc_; }
    const RECT& client() const { return client_; }

private:
    HWND window_;
    PAINTSTRUCT paintStruct_{};
    HDC dc_;
    RECT client_{};
};

}  // namespace platform::controls
