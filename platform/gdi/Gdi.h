#pragma once
// Drawing over pixel surfaces. Every surface is 24-bit RGB: a memory DC draws into the bitmap selected
// into it, a window DC into its top-level window's client surface (see platform/gdi/WindowPainting.h).
// Failures follow the usual rules: null handles, FALSE, CLR_INVALID or 0; nothing here aborts.

#include "platform/Types.h"

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

// Raster operation: only the plain copy exists.
#define SRCCOPY 0x00CC0020u

#define CLR_INVALID 0xFFFFFFFFu

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

// Font weights for CreateFontA.
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700

// DrawTextA flags. DT_VCENTER and DT_BOTTOM act only together with DT_SINGLELINE.
#define DT_TOP 0x00000000u
#define DT_LEFT 0x00000000u
#define DT_CENTER 0x00000001u
#define DT_RIGHT 0x00000002u
#define DT_VCENTER 0x00000004u
#define DT_BOTTOM 0x00000008u
#define DT_WORDBREAK 0x00000010u
#define DT_SINGLELINE 0x00000020u
#define DT_NOCLIP 0x00000100u
#define DT_CALCRECT 0x00000400u
#define DT_NOPREFIX 0x00000800u

extern "C" {
// Device contexts. A null `reference` means the screen. A new memory DC holds a 1 x 1 bitmap until
// another bitmap is selected into it.
HDC CreateCompatibleDC(HDC reference);
BOOL DeleteDC(HDC dc);

// Bitmaps. CreateBitmap takes 24 or 32 bits per pixel and one plane; `bits` (may be null: black) holds
// top-down rows of blue, green, red(, unused) bytes, each row padded to an even number of bytes.
HBITMAP CreateCompatibleBitmap(HDC reference, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// Fills a BITMAP for a bitmap handle; returns the bytes written, 0 for anything else.
int GetObjectA(HGDIOBJ object, int bufferSize, LPVOID buffer);

// Brushes and stock objects.
HBRUSH CreateSolidBrush(COLORREF colour);
HGDIOBJ GetStockObject(int which);

// Selecting a bitmap, brush or font into a DC returns the object it replaces (null on failure: a
// bitmap is selected into one memory DC at a time, and never into a window DC).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Deleting a stock object does nothing; a bitmap still selected into a DC is not deleted (FALSE).
BOOL DeleteObject(HGDIOBJ object);

// Pixels. Coordinates are logical (relative to the DC's origin) and clipped to the DC's surface and
// clip rectangle; GetPixel gives CLR_INVALID outside them.
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rasterOperation);

// Text.
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
// A font of `height` pixels: negative for the character height, positive for the cell height, 0 for
// the default. The height, the weight (bold or not) and the face are honoured: a face the machine lacks
// is drawn by a substitute chosen for it (FontEngine.h), any other by the platform's default face.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outputPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR faceName);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
// Draws `length` characters (-1: up to the terminator) into `rect` with the DC's font and colours.
// Returns the height of the text, 0 on failure. With DT_CALCRECT nothing is drawn and rect's right and
// bottom are set to the text's extent. Without an installed font, text has no extent and nothing is drawn.
int DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format);
}

namespace platform {
// Fills `rect` with one colour, without a brush.
void fillSolidRect(HDC dc, const RECT& rect, COLORREF colour);
// A one-pixel frame on the edge of `rect`: the top and left edges in `topLeft`, the bottom and right
// edges in `bottomRight` (the top-right and bottom-left corner pixels belong to `bottomRight`).
void draw3dRect(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
// Writes what the bitmap holds to a PNG file; false when the handle is not a bitmap or the file fails.
bool saveBitmapToPng(HBITMAP bitmap, const char* path);
}
