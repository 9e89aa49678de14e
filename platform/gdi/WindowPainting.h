#pragma once
// Drawing on windows. Each top-level window owns a client surface; its children draw into that same
// surface at their own offset, clipped to their rectangle, so the surface is what a person would see.

#include "platform/gdi/Gdi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

extern "C" {
// A DC on the window's client area (null window: the screen). Release it with ReleaseDC.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// Validates the window's update region and gives a DC on its client area (also in paint->hdc);
// rcPaint is the region that was invalid, in client coordinates. Null for a window that is gone.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
}

namespace platform {
// Delivers every pending paint of the window's top-level window and its descendants, then writes the
// window's part of the top-level surface to a PNG file. False for a window that is gone or a file
// that cannot be written.
bool renderWindowToPng(HWND window, const char* path);

// What a window shows: rows of red, green and blue bytes, top to bottom.
struct WindowImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    bool operator==(const WindowImage&) const = default;
};
// Delivers every pending paint as renderWindowToPng does and copies the window's part of its top-level
// surface; none for a window that is gone or shows nothing (an empty rectangle).
std::optional<WindowImage> captureWindow(HWND window);
// The image as PNG bytes; empty when it has no pixels.
std::string encodePng(const WindowImage& image);
}
