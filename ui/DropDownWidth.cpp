/*
 * Measures each entry's text and sets the dropped width from the widest one, so it has to run
 * again after entries change.
 */
#include "ui/DropDownWidth.h"

#include "platform/controls/ControlPainting.h"
#include "platform/framework/CComboBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/WindowPainting.h"

#include <algorithm>
#include <string>

namespace {

// A list's border and the room it leaves before and after each entry's text.
constexpr int listBorder = 1;
constexpr int entryPadding = 3;

}  // namespace

void widenDropDownToEntries(CComboBox& list)
{
    if (!list.m_hWnd)
        return;
    HDC dc = ::GetDC(list.m_hWnd);
    if (!dc)
        return;
    // A fresh DC carries the system font, whose widths would not match the text the list shows.
    HGDIOBJ previous = ::SelectObject(dc, platform::controls::fontOf(list.m_hWnd));
    int widest = 0;
    std::string entry;
    for (int index = 0; index < list.GetCount(); ++index) {
        list.GetLBText(index, entry);
        SIZE extent{};
        if (::GetTextExtentPoint32A(dc, entry.c_str(), static_cast<int>(entry.size()), &extent))
            widest = std::max(widest, static_cast<int>(extent.cx));
    }
    if (previous)
        ::SelectObject(dc, previous);
    ::ReleaseDC(list.m_hWnd, dc);
    // With a widest entry of 150 pixels and a 17-pixel scroll bar this gives 150 + 2 * 4 + 17 =
    // 175.
    list.SetDroppedWidth(widest + 2 * (listBorder + entryPadding) + ::GetSystemMetrics(SM_CXVSCROLL));
}
