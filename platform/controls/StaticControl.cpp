// "Static": a text or an etched frame. Statics never take input.

#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlPainting.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PaintScope.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/WindowPainting.h"

namespace platform::controls {
namespace {

void paint(HWND control)
{
    const PaintScope paint(control);
    if (!paint)
        return;
    HDC dc = paint.dc();
    const RECT& client = paint.client();
    // Static types are numbers, not flags: SS_ETCHEDFRAME (0x12) contains the bit of SS_RIGHT
    // (0x02), so the masked value is compared whole.
    const DWORD type = windowStyle(control) & SS_TYPEMASK;
    if (type == SS_ETCHEDFRAME) {
        // An etched line is a shadow line with a highlight line just inside and below it.
        draw3dRect(dc, client, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        // The second frame lies one pixel inside the first with the two colours swapped, which
        // makes the line look engraved. The frame's interior is not filled, unlike the background
        // of a text.
        draw3dRect(dc, RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1},
                   GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    } else {
        fillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
        const COLORREF text = IsWindowEnabled(control) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
        drawControlText(control, dc, windowText(control), staticTextPlacement(control, client), text);
    }
}

// Statics keep no state of their own; text, type and enabled state are read from the window at
// each paint, so a change to the text or enabled state needs only a repaint.
LRESULT CALLBACK staticProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint(control);
        return 0;
    case WM_SETTEXT:
    case WM_ENABLE:
        return defaultThenRepaint(control, message, wParam, lParam);
    }
    return DefWindowProcA(control, message, wParam, lParam);
}

}  // namespace

TextPlacement staticTextPlacement(HWND control, const RECT& client)
{
    const DWORD type = windowStyle(control) & SS_TYPEMASK;
    // A frame shows no text even if its window has some, so its area is empty.
    if (type == SS_ETCHEDFRAME)
        return {RECT{}, 0};
    const UINT alignment = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    // Text wraps at words and starts at the top of the client area; vertical centring in DrawTextA
    // works only with DT_SINGLELINE, which would rule out wrapping.
    return {client, alignment | DT_WORDBREAK};
}

void registerStaticClass()
{
    registerControlClass(WC_STATICA, staticProcedure);
}

}  // namespace platform::controls
