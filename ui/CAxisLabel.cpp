/*
 * Paints a button as a flat coloured field by taking over WM_PAINT, so the button's own drawing
 * does not run. The setters and the lit flag only store values; a change shows at the next paint,
 * which the caller has to request.
 */
#include "ui/CAxisLabel.h"

#include "platform/gdi/WindowPainting.h"

#include <cstring>

CAxisLabel::CAxisLabel() = default;

CAxisLabel::~CAxisLabel() = default;

void CAxisLabel::setCaption(const char* text)
{
    // Stopping at 255 keeps the last byte for the terminator, so a 300-character text is cut to
    // 255.
    const std::size_t length = text ? strnlen(text, sizeof caption - 1) : 0;
    std::memcpy(caption, text ? text : "", length);
    caption[length] = '\0';
}

void CAxisLabel::setColours(COLORREF normal, COLORREF litFill)
{
    normalColour = normal;
    litColour = litFill;
}

void CAxisLabel::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CAxisLabel::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_PAINT) {
        paint();
        *result = 0;
        return TRUE;
    }
    return CButton::OnWndMsg(message, wParam, lParam, result);
}

void CAxisLabel::paint()
{
    PAINTSTRUCT paintStruct{};
    HDC dc = BeginPaint(m_hWnd, &paintStruct);
    if (!dc)
        return;
    RECT area{};
    GetClientRect(&area);
    const COLORREF fill = lit ? litColour : normalColour;
    platform::fillSolidRect(dc, area, fill);
    SetBkColor(dc, fill);
    SetTextColor(dc, RGB(0, 0, 0));
    // Without DT_SINGLELINE DT_VCENTER has no effect: the caption starts at the top, 2 pixels down.
    area.top += 2;
    DrawTextA(dc, caption, -1, &area, DT_CENTER | DT_VCENTER);
    // Takes back the text offset so that the frame encloses the whole client area.
    area.top -= 2;
    platform::draw3dRect(dc, area, RGB(0, 0, 0), RGB(255, 255, 255));
    EndPaint(m_hWnd, &paintStruct);
}
