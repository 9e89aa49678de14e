/*
 * Compares each new capture with the image kept for that window and encodes it only when they
 * differ.
 */
#include "web/live/PictureCamera.h"

#include "platform/gdi/Gdi.h"

#include <cstdio>

namespace web {

std::optional<std::string> PictureCamera::takeIfChanged(HWND window)
{
    auto image = platform::captureWindow(window);
    if (!image)
        return std::nullopt;
    const auto last = lastImages.find(window);
    if (last != lastImages.end() && last->second == *image)
        return std::nullopt;
    std::string png = platform::encodePng(*image);
    if (png.empty())
        return std::nullopt;
    // Remembered only once the encoding has succeeded, so a failed one is tried again at the next
    // call.
    lastImages[window] = std::move(*image);
    return png;
}

void PictureCamera::keepOnly(const std::function<bool(HWND window)>& keep)
{
    std::erase_if(lastImages, [&](const auto& entry) { return !keep(entry.first); });
}

std::string PictureCamera::colourAt(HWND window, int x, int y)
{
    const HDC dc = GetDC(window);
    if (!dc)
        return {};
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    if (colour == CLR_INVALID)
        return {};
    // Room for seven characters and the closing zero: red 255, green 128, blue 0 gives "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

}  // namespace web
