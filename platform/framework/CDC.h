#pragma once
// A device context. A DC this object creates (CreateCompatibleDC) is deleted with it; an attached one
// is only let go.

#include "platform/gdi/Gdi.h"

class CDC {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC m_hDC = nullptr;

    HDC GetSafeHdc() const { return m_hDC; }
    // A memory DC compatible with `reference` (null: the screen). FALSE when one is held already or
    // the platform cannot make one.
    BOOL CreateCompatibleDC(CDC* reference);
    BOOL DeleteDC();
    BOOL Attach(HDC dc);
    HDC Detach();

    HGDIOBJ SelectObject(HGDIOBJ object);
    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF colour);
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rasterOperation);
    void FillSolidRect(const RECT* rect, COLORREF colour);
    void FillRect(const RECT* rect, HBRUSH brush);
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    COLORREF SetTextColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
    int SetBkMode(int mode);
    int DrawText(LPCSTR text, int length, RECT* rect, UINT format);

private:
    bool owned_ = false;
};
