#pragma once
// Basic types and handle kinds of the platform layer. Sizes follow what the program expects of them:
// WPARAM/LPARAM are pointer-sized, a handle value fits in 32 bits and survives a trip through LPARAM.

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = int;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using HRESULT = std::int32_t;
using ATOM = WORD;
using COLORREF = DWORD;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;

// Calling-convention markers carry no meaning here; they exist so declarations read as usual.
#define CALLBACK
#define WINAPI

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Opaque handle kinds: distinct pointer types that are never dereferenced.
#define ORBI_DECLARE_HANDLE(name)                                                                                      \
    struct name##__;                                                                                                   \
    typedef struct name##__* name
ORBI_DECLARE_HANDLE(HWND);
ORBI_DECLARE_HANDLE(HINSTANCE);
ORBI_DECLARE_HANDLE(HICON);
ORBI_DECLARE_HANDLE(HCURSOR);
ORBI_DECLARE_HANDLE(HBRUSH);
ORBI_DECLARE_HANDLE(HMENU);
ORBI_DECLARE_HANDLE(HBITMAP);
ORBI_DECLARE_HANDLE(HDC);
ORBI_DECLARE_HANDLE(HFONT);
ORBI_DECLARE_HANDLE(HRSRC);
ORBI_DECLARE_HANDLE(HGLOBAL);
using HMODULE = HINSTANCE;
using HGDIOBJ = void*;

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

#define MAKELONG(low, high) ((LONG)(((WORD)((DWORD)(low)&0xffff)) | ((DWORD)((WORD)((DWORD)(high)&0xffff))) << 16))
#define MAKEWPARAM(low, high) ((WPARAM)(DWORD)MAKELONG(low, high))
#define MAKELPARAM(low, high) ((LPARAM)(DWORD)MAKELONG(low, high))
#define LOWORD(l) ((WORD)((DWORD)(l)&0xffff))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xffff))
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
