#pragma once
// Dialog templates as plain data. The dialog manager builds a dialog window and its controls from one;
// every position and size is in dialog units of the template's font (see DialogUnits.h), so a layout
// keeps its proportions whatever font it is shown in.

#include "platform/Types.h"

#include <string>
#include <vector>

namespace platform {

struct DialogItemTemplate {
    std::string className;  // "Button", "ComboBox", "Edit", "Static", "msctls_trackbar32"
    std::string text;
    int id;       // control id; IDC_STATIC (-1) for controls nobody addresses
    DWORD style;  // WS_CHILD is implied
    DWORD exStyle;
    short x;
    short y;
    short cx;
    short cy;
};

struct DialogTemplate {
    std::string caption;
    DWORD style;
    DWORD exStyle;
    short x;
    short y;
    short cx;
    short cy;
    std::string fontName;  // empty: the system font
    WORD pointSize;
    std::vector<DialogItemTemplate> items;
};

}  // namespace platform

using LPCDLGTEMPLATEA = const platform::DialogTemplate*;

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
