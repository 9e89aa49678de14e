/*
 * Turns a bitmap resource into a recoloured copy held in a memory DC and answers WM_PAINT from
 * that copy. The setters only store values and repaint nothing; prepareImage reads them all, so
 * they must come before it. A non-null memoryDC marks a finished picture, and a failed preparation
 * leaves it null, in which case painting draws nothing. The extent must not grow afterwards,
 * because paint would then show pixels of the copy that were never filled.
 */
#include "ui/CPictureButton.h"

#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/WindowPainting.h"
#include "platform/resources/Resources.h"

#include <algorithm>

CPictureButton::CPictureButton() = default;

CPictureButton::~CPictureButton()
{
    releaseImage();
}

void CPictureButton::setKeyColour(COLORREF colour)
{
    keyColour = colour;
}

void CPictureButton::setBitmap(WORD id)
{
    bitmapId = id;
}

void CPictureButton::setExtent(std::uint32_t newWidth, std::uint32_t newHeight)
{
    width = newWidth;
    height = newHeight;
}

// Leaves every handle null, so it can run on an empty or half-built picture and more than once.
void CPictureButton::releaseImage()
{
    // The DC goes first, so that the bitmap is no longer selected when it is deleted.
    if (memoryDC)
        DeleteDC(memoryDC);
    if (imageBitmap)
        DeleteObject(imageBitmap);
    memoryDC = nullptr;
    imageBitmap = nullptr;
    imageWidth = imageHeight = 0;
}

void CPictureButton::prepareImage()
{
    releaseImage();
    // The loaded bitmap belongs to this method and is deleted at its end; a failed load returns
    // with the picture already released.
    HBITMAP loaded = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId));
    if (!loaded)
        return;
    const COLORREF replacement = GetSysColor(COLOR_BTNFACE);
    HDC scratchDC = CreateCompatibleDC(nullptr);
    memoryDC = CreateCompatibleDC(nullptr);
    BITMAP geometry{};
    GetObjectA(loaded, sizeof geometry, &geometry);
    // Matches the resource's planes and depth but starts with undefined pixels, which the block
    // copy below has to fill.
    imageBitmap = CreateBitmap(geometry.bmWidth, geometry.bmHeight, geometry.bmPlanes, geometry.bmBitsPixel, nullptr);

    const bool prepared = scratchDC && memoryDC && imageBitmap;
    if (prepared) {
        HGDIOBJ scratchBitmap = SelectObject(scratchDC, loaded);
        SelectObject(memoryDC, imageBitmap);
        BitBlt(memoryDC, 0, 0, static_cast<int>(width), static_cast<int>(height), scratchDC, 0, 0, SRCCOPY);
        // Only the bitmap's own pixels can match: the extent may reach beyond it.
        const int columns =
            static_cast<int>(std::min<std::uint32_t>(width, static_cast<std::uint32_t>(geometry.bmWidth)));
        const int rows =
            static_cast<int>(std::min<std::uint32_t>(height, static_cast<std::uint32_t>(geometry.bmHeight)));
        // An extent of 100 by 60 over an 80 by 80 bitmap visits 80 columns and 60 rows.
        for (int x = 0; x < columns; ++x) {
            for (int y = 0; y < rows; ++y) {
                if (GetPixel(scratchDC, x, y) == keyColour)
                    SetPixel(memoryDC, x, y, replacement);
            }
        }
        // A bitmap still selected into a DC cannot be deleted, so the old one goes back before the
        // clean-up.
        SelectObject(scratchDC, scratchBitmap);
        faceColour = replacement;
        imageWidth = static_cast<std::uint32_t>(geometry.bmWidth);
        imageHeight = static_cast<std::uint32_t>(geometry.bmHeight);
    }
    if (scratchDC)
        DeleteDC(scratchDC);
    DeleteObject(loaded);
    // Any one of the three creations may have failed; this frees whichever succeeded.
    if (!prepared)
        releaseImage();
}

void CPictureButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CPictureButton::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Taken before CButton sees it, so the button's own painting never runs.
    if (message == WM_PAINT) {
        paint();
        *result = 0;
        return TRUE;
    }
    return CButton::OnWndMsg(message, wParam, lParam, result);
}

void CPictureButton::paint()
{
    PAINTSTRUCT paintStruct{};
    HDC dc = BeginPaint(m_hWnd, &paintStruct);
    if (!dc)
        return;
    // Even without an image BeginPaint and EndPaint must both run, or the window would stay
    // invalid and WM_PAINT would keep coming.
    if (memoryDC) {
        // Beyond the bitmap the extent shows the button face, as the bitmap's background does.
        if (width > imageWidth || height > imageHeight) {
            platform::fillSolidRect(dc, RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)}, faceColour);
        }
        BitBlt(dc, 0, 0, static_cast<int>(std::min(width, imageWidth)), static_cast<int>(std::min(height, imageHeight)),
               memoryDC, 0, 0, SRCCOPY);
    }
    EndPaint(m_hWnd, &paintStruct);
}
