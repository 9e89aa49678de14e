// The classic grey desktop scheme and the metrics of a 1024 x 768 screen at 96 dpi.

#include <array>

#include "platform/gdi/SystemMetrics.h"

#include "platform/desktop/Desktop.h"

namespace {

constexpr int colourCount = COLOR_INFOBK + 1;

platform::gdi::SystemColours& systemColours()
{
    return platform::detail::Desktop::current().systemColours;
}

bool knownColour(int index)
{
    return index >= 0 && index < colourCount;
}

}  // namespace

namespace platform::gdi {

SystemColours defaultSystemColours()
{
    return {
        RGB(192, 192, 192),  // scroll bar
        RGB(0, 128, 128),    // desktop
        RGB(0, 0, 128),      // active caption
        RGB(128, 128, 128),  // inactive caption
        RGB(192, 192, 192),  // menu
        RGB(255, 255, 255),  // window
        RGB(0, 0, 0),        // window frame
        RGB(0, 0, 0),        // menu text
        RGB(0, 0, 0),        // window text
        RGB(255, 255, 255),  // caption text
        RGB(192, 192, 192),  // active border
        RGB(192, 192, 192),  // inactive border
        RGB(128, 128, 128),  // application workspace
        RGB(0, 0, 128),      // highlight
        RGB(255, 255, 255),  // highlight text
        RGB(192, 192, 192),  // button face
        RGB(128, 128, 128),  // button shadow
        RGB(128, 128, 128),  // grey text
        RGB(0, 0, 0),        // button text
        RGB(192, 192, 192),  // inactive caption text
        RGB(255, 255, 255),  // button highlight
        RGB(0, 0, 0),        // 3D dark shadow
        RGB(223, 223, 223),  // 3D light
        RGB(0, 0, 0),        // tooltip text
        RGB(255, 255, 225),  // tooltip background
    };
}

}  // namespace platform::gdi

extern "C" {

DWORD GetSysColor(int index)
{
    return knownColour(index) ? systemColours()[index] : 0;
}

BOOL SetSysColors(int count, const int* elements, const COLORREF* colours)
{
    if (count < 0 || (count > 0 && (elements == nullptr || colours == nullptr)))
        return FALSE;
    for (int i = 0; i < count; ++i)
        if (!knownColour(elements[i]))
            return FALSE;
    for (int i = 0; i < count; ++i)
        systemColours()[elements[i]] = colours[i] & 0x00FFFFFFu;
    return TRUE;
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
        return 1024;
    case SM_CYSCREEN:
        return 768;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 16;
    case SM_CYCAPTION:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return 19;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    default:
        return 0;
    }
}

}  // extern "C"
