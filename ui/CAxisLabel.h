#pragma once
// One axis label of the main dialog: a disabled owner-drawn button painted as a coloured field with a
// sunken one-pixel frame and a centred black caption. The main dialog lights it (lit colour) while its
// axis moves and repaints it by invalidating the dialog.

#include "platform/framework/CButton.h"

class CAxisLabel : public CButton {
public:
    CAxisLabel();
    ~CAxisLabel() override;

    // Copies at most 255 characters of `text`; null sets the empty caption.
    void setCaption(const char* text);
    const char* captionText() const { return caption; }
    void setColours(COLORREF normal, COLORREF lit);

    // The paint handler draws everything; the owner-draw request has nothing to add.
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    // Set and cleared directly by the main dialog.
    bool lit = false;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void paint();

    COLORREF normalColour = 0;
    COLORREF litColour = 0;
    char caption[256] = {};
};
