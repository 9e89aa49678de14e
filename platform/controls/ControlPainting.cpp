#include "platform/controls/ControlPainting.h"

#include "platform/desktop/Desktop.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/Invalidation.h"
#include "platform/window/Window.h"

#include <vector>

namespace platform::controls {

HFONT controlFont()
{
    // 8 points on a 96 dpi screen are 11 pixels of character height.
    HFONT& font = detail::Desktop::current().controlFont;
    if (!font)
        font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    return font;
}

std::string windowText(HWND window)
{
    const int length = GetWindowTextLengthA(window);
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, buffer.data(), length + 1);
    return std::string(buffer.data(), static_cast<std::size_t>(copied));
}

DWORD windowStyle(HWND window)
{
    return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
}

void drawControlText(HDC dc, const std::string& text, RECT rect, UINT format, COLORREF colour)
{
    HGDIOBJ previousFont = SelectObject(dc, controlFont());
    const COLORREF previousColour = SetTextColor(dc, colour);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    SetBkMode(dc, previousMode);
    SetTextColor(dc, previousColour);
    if (previousFont)
        SelectObject(dc, previousFont);
}

void drawRaisedEdge(HDC dc, const RECT& rect)
{
    draw3dRect(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    draw3dRect(dc, inner, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void drawSunkenEdge(HDC dc, const RECT& rect)
{
    draw3dRect(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    draw3dRect(dc, inner, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
}

void repaint(HWND window)
{
    InvalidateRect(window, nullptr, TRUE);
}

}  // namespace platform::controls
