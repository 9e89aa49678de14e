/*
 * Ties BeginPaint and EndPaint to one object's lifetime; if BeginPaint yields no DC, EndPaint is
 * skipped.
 */
#include "platform/controls/PaintScope.h"

#include "platform/window/Window.h"

namespace platform::controls {

// paintStruct_ must stay declared before dc_: members initialise in declaration order, and its
// zeroing would otherwise wipe what BeginPaint filled in.
PaintScope::PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paintStruct_))
{
    if (dc_)
        GetClientRect(window, &client_);
}

PaintScope::~PaintScope()
{
    if (dc_)
        EndPaint(window_, &paintStruct_);
}

}  // namespace platform::controls
