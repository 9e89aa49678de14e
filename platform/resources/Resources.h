#pragma once
// The program's resources: a table of typed entries registered per module at start-up (bitmaps, icons
// and the factory settings text embedded from files; dialog templates and menus as data structures).
// Types and names are integer ids (MAKEINTRESOURCEA) or strings; string names match case-insensitively
// and "#123" stands for id 123. A missing resource gives a null result, never a failure.

#include <span>

#include "platform/Types.h"

#define MAKEINTRESOURCEA(id) ((LPSTR)(std::uintptr_t)(WORD)(id))
#define IS_INTRESOURCE(name) ((((std::uintptr_t)(name)) >> 16) == 0)

#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_RCDATA MAKEINTRESOURCEA(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCEA(12)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)

// Stock pictures, loaded with a null module.
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDC_ARROW MAKEINTRESOURCEA(32512)

namespace platform {

// One resource. `type` and `name` are copied at registration; `data` is not: it must outlive the
// registration (static data, as the embedded files and the program's templates are). For a file
// resource `data` holds its bytes and `size` their count; a structured resource (a dialog template,
// a menu) points at its own data structure, and its reader knows the type by the resource type.
struct ResourceEntry {
    LPCSTR type;
    LPCSTR name;
    const void* data;
    DWORD size;
};

// Adds entries to a module's table (a null module is the program); an entry with the type and name of
// an earlier one replaces it.
void registerResources(HINSTANCE module, std::span<const ResourceEntry> entries);

}  // namespace platform

extern "C" {
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL loaded);
BOOL FreeResource(HGLOBAL loaded);

// An RT_BITMAP resource (a 24- or 32-bit uncompressed BMP file) as a new 24-bit bitmap; null when the
// resource is missing or not such a file.
HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name);
// An RT_GROUP_ICON (RT_GROUP_CURSOR) resource holding an icon (cursor) file; the image closest to the
// system's icon size is taken. A null module gives the stock IDI_APPLICATION (IDC_ARROW). Icons loaded
// this way are shared and need no DestroyIcon.
HICON LoadIconA(HINSTANCE module, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name);
BOOL DestroyIcon(HICON icon);
// Draws the icon at (x, y) through its mask.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
}
