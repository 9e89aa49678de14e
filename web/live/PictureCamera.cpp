#include "web/live/PictureCamera.h"

#include "platform/gdi/WindowPainting.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace web {

PictureCamera::PictureCamera()
{
    std::error_code failure;
    std::string pattern = (fs::temp_directory_path(failure) / "orbidesk-pictures-XXXXXX").string();
    if (!failure && mkdtemp(pattern.data()) != nullptr)
        folder_ = pattern;
}

PictureCamera::~PictureCamera()
{
    if (folder_.empty())
        return;
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::optional<std::string> PictureCamera::take(HWND window)
{
    if (folder_.empty())
        return std::nullopt;
    const fs::path file = folder_ / "picture.png";
    if (!platform::renderWindowToPng(window, file.c_str()))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof())
        return std::nullopt;
    return bytes;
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
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

}  // namespace web
