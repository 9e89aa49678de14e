#pragma once
// Takes pictures of windows as the platform's drawing layer paints them, in memory. It remembers what
// each window showed last time and encodes a PNG only when the pixels changed, so a desktop at rest
// costs a comparison per picture and no encoding. User-interface thread.

#include "platform/Types.h"
#include "platform/gdi/WindowPainting.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace web {

class PictureCamera {
public:
    // PNG bytes of the window when what it shows differs from the last picture taken of it (or none was);
    // none when it is unchanged, gone or shows nothing.
    std::optional<std::string> takeIfChanged(HWND window);
    // Forgets the windows for which `keep` says false.
    void keepOnly(const std::function<bool(HWND window)>& keep);
    // The colour painted at a point of the window's client area as "#rrggbb"; empty when none is.
    static std::string colourAt(HWND window, int x, int y);

private:
    std::map<HWND, platform::WindowImage> lastImages;
};

}  // namespace web
