// "Edit": a one-line text field. Read-only fields (ES_READONLY, or EM_SETREADONLY) show their text on
// the button face instead of the window colour.

#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlPainting.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PaintScope.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/WindowPainting.h"

namespace platform::controls {
namespace {

void paint(HWND edit)
{
    const PaintScope paint(edit);
    if (!paint)
        return;
    HDC dc = paint.dc();
    const RECT& client = paint.client();
    const DWORD style = windowStyle(edit);
    // Read-only and disabled fields share the face colour, but only a disabled one also gets grey
    // text below.
    const bool onFace = (style & ES_READONLY) || !IsWindowEnabled(edit);
    fillSolidRect(dc, client, GetSysColor(onFace ? COLOR_BTNFACE : COLOR_WINDOW));
    if (style & WS_BORDER)
        drawSunkenEdge(dc, client);
    const COLORREF text = IsWindowEnabled(edit) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
    drawControlText(edit, dc, windowText(edit), editTextPlacement(edit, client), text);
}

// An edit field keeps no ControlState: its text is the window text and its read-only flag is a
// style bit, so this is a plain window procedure.
LRESULT CALLBACK editProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint(edit);
        return 0;
    case EM_SETREADONLY: {
        const DWORD style = windowStyle(edit);
        // Changes only the read-only bit and writes the other style bits back as they were, since
        // paint and editTextPlacement read the border and alignment from the same value.
        SetWindowLongPtrA(edit, GWL_STYLE, static_cast<LONG_PTR>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
        repaint(edit);
        return TRUE;
    }
    case WM_SETTEXT:
    case WM_ENABLE:
        return defaultThenRepaint(edit, message, wParam, lParam);
    }
    return DefWindowProcA(edit, message, wParam, lParam);
}

}  // namespace

TextPlacement editTextPlacement(HWND edit, const RECT& client)
{
    const DWORD style = windowStyle(edit);
    RECT textArea = client;
    if (style & WS_BORDER)
        textArea = {client.left + 4, client.top + 2, client.right - 2, client.bottom - 2};
    // ES_CENTER is tested first, so it wins if both alignment bits are set; with neither, the text
    // is left-aligned.
    const UINT alignment = (style & ES_CENTER) ? DT_CENTER : (style & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
    return {textArea, alignment | DT_VCENTER | DT_SINGLELINE};
}

void registerEditClass()
{
    registerControlClass(WC_EDITA, editProcedure);
}

}  // namespace platform::controls
