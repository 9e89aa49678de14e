/*
 * Supplies the font, text, edges and repaint requests that the control procedures share, and works
 * out where a control's text goes. A control's paint code takes a placement from its own class's
 * function and hands it to drawControlText, which selects the font and restores the DC afterwards.
 * textPlacementOf reaches the same placement functions from outside by class name, so what it
 * reports agrees with what is painted. Nothing is stored here: fonts, texts and styles are asked
 * of the window each time.
 */
#include "platform/controls/ControlPainting.h"

#include "platform/controls/ControlClasses.h"
#include "platform/controls/Controls.h"

#include "platform/gdi/SystemMetrics.h"
#include "platform/window/Invalidation.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <string_view>
#include <vector>

namespace platform::controls {

HFONT controlFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HFONT fontOf(HWND control)
{
    if (auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)))
        return font;
    return controlFont();
}

// The buffer has one character more than the reported length for the terminating null, and the
// string is built from the number actually copied, so neither the null nor unused space ends up in
// it.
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

// Picks the placement function by exact class name. A class without one, such as the trackbar,
// gets an empty area and format 0.
TextPlacement textPlacementOf(HWND control)
{
    char className[32] = {};
    GetClassNameA(control, className, sizeof className);
    RECT client{};
    GetClientRect(control, &client);
    const std::string_view kind(className);
    if (kind == WC_BUTTONA)
        return buttonTextPlacement(control, client);
    if (kind == WC_STATICA)
        return staticTextPlacement(control, client);
    if (kind == WC_EDITA)
        return editTextPlacement(control, client);
    if (kind == WC_COMBOBOXA)
        return comboBoxTextPlacement(control, client);
    return TextPlacement{RECT{}, 0};
}

void drawControlText(HWND control, HDC dc, const std::string& text, const TextPlacement& placement, COLORREF colour)
{
    HGDIOBJ previousFont = SelectObject(dc, fontOf(control));
    const COLORREF previousColour = SetTextColor(dc, colour);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    // A copy, because DrawTextA takes a writable rectangle and the placement is const.
    RECT rect = placement.area;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, placement.format);
    SetBkMode(dc, previousMode);
    SetTextColor(dc, previousColour);
    if (previousFont)
        SelectObject(dc, previousFont);
}

// Two nested one-pixel frames make the edge, so content has to stay two pixels inside `rect`.
// drawSunkenEdge uses the same frames with the light and dark colours in opposite places.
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

// Only marks the whole client area invalid, background included; the drawing happens when the
// control handles WM_PAINT.
void repaint(HWND window)
{
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT defaultThenRepaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The default procedure runs first so that the new text or enabled state is in place before
    // the repaint is requested; its result is still what the caller gets.
    const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
    repaint(window);
    return result;
}

}  // namespace platform::controls
