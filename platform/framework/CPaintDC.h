#pragma once
// The DC of one paint request: BeginPaint when made, EndPaint when destroyed.

#include "platform/framework/CDC.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/WindowPainting.h"

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

private:
    HWND window_;
};
