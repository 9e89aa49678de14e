#pragma once
// A "ComboBox" control: its entries and selection. Failures give CB_ERR as the control does.

#include "platform/controls/Controls.h"
#include "platform/framework/CWnd.h"

#include <string>

class CComboBox : public CWnd {
public:
    int AddString(LPCSTR text);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetLBTextLen(int index) const;
    // Copies entry `index` into `text`; CB_ERR (and `text` emptied) for an index that names no entry.
    int GetLBText(int index, std::string& text) const;
    // The width in pixels of the list when it drops down, never less than the box's; CB_ERR without a window.
    int SetDroppedWidth(int width);
    int GetDroppedWidth() const;
};
