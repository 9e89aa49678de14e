#pragma once
// Takes pictures of windows as the platform's drawing layer paints them: PNG bytes of one window's
// part of its top-level surface, after every pending paint has been delivered. User-interface thread.

#include "platform/Types.h"

#include <filesystem>
#include <optional>
#include <string>

namespace web {

class PictureCamera {
public:
    // Works in a private folder of its own below the system's temporary folder, removed again at the
    // end; without one (the folder cannot be made) every picture is none.
    PictureCamera();
    ~PictureCamera();
    PictureCamera(const PictureCamera&) = delete;
    PictureCamera& operator=(const PictureCamera&) = delete;

    // None for a window that is gone or could not be rendered.
    std::optional<std::string> take(HWND window);
    // The colour painted at a point of the window's client area as "#rrggbb"; empty when none is.
    static std::string colourAt(HWND window, int x, int y);

private:
    std::filesystem::path folder_;
};

}  // namespace web
