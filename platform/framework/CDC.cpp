/*
 * Wraps one device context handle and forwards drawing to GDI. owned_ is set only by a successful
 * CreateCompatibleDC and decides whether the destructor deletes the handle. A held handle must be
 * deleted or detached before another can be created or attached.
 */
#include "platform/framework/CDC.h"

CDC::~CDC()
{
    if (owned_)
        DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC* reference)
{
    if (m_hDC)
        return FALSE;
    m_hDC = ::CreateCompatibleDC(reference ? reference->m_hDC : nullptr);
    // A failed creation leaves the handle null and owned_ false, so the call can be tried again.
    owned_ = m_hDC != nullptr;
    return owned_ ? TRUE : FALSE;
}

// Deletes an attached handle as well, since only the destructor looks at owned_. Both fields are
// cleared even if the deletion fails.
BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    const BOOL deleted = ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    owned_ = false;
    return deleted;
}

BOOL CDC::Attach(HDC dc)
{
    if (m_hDC || !dc)
        return FALSE;
    m_hDC = dc;
    owned_ = false;
    return TRUE;
}

// The caller takes over the handle, including the duty to delete one that CreateCompatibleDC made.
HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    owned_ = false;
    return dc;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    return ::SelectObject(m_hDC, object);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour)
{
    return ::SetPixel(m_hDC, x, y, colour);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rasterOperation)
{
    // A null source becomes a null DC, which suits raster operations that read no source, such as
    // BLACKNESS.
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, rasterOperation);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF colour)
{
    if (rect)
        platform::fillSolidRect(m_hDC, *rect, colour);
}

void CDC::FillRect(const RECT* rect, HBRUSH brush)
{
    ::FillRect(m_hDC, rect, brush);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect)
        platform::draw3dRect(m_hDC, *rect, topLeft, bottomRight);
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    return ::SetTextColor(m_hDC, colour);
}

COLORREF CDC::SetBkColor(COLORREF colour)
{
    return ::SetBkColor(m_hDC, colour);
}

int CDC::SetBkMode(int mode)
{
    return ::SetBkMode(m_hDC, mode);
}

int CDC::DrawText(LPCSTR text, int length, RECT* rect, UINT format)
{
    return ::DrawTextA(m_hDC, text, length, rect, format);
}
