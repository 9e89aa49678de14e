#pragma once
// A "Button" control. Owner-drawn buttons draw themselves in DrawItem, which the parent's WM_DRAWITEM
// reaches through reflection.

#include "platform/controls/Controls.h"
#include "platform/framework/CWnd.h"

class CButton : public CWnd {
public:
    int GetCheck() const;
    void SetCheck(int check);
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
