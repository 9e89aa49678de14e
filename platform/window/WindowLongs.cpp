// The values stored with a window: its procedure, instance, owner, id, styles, user data and extra bytes.
#include "platform/window/DesktopState.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowOps.h"

#include <cstring>

using platform::detail::Window;
using platform::detail::windowTable;

using platform::detail::rootOf;

extern "C" {

// Which field an index reaches can depend on the window: for GWLP_ID a child gives its control id
// and a top-level window its menu, and GWLP_HWNDPARENT gives parent or owner in the same way.
LONG_PTR GetWindowLongPtrA(HWND handle, int index)
{
    const Window* window = windowTable().find(handle);
    if (!window)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window->procedure);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(window->isChild() ? window->parent : window->owner);
    case GWLP_ID:
        return window->isChild() ? window->controlId : reinterpret_cast<LONG_PTR>(window->menu);
    case GWL_STYLE:
        return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(window->exStyle);
    case GWLP_USERDATA:
        return window->userData;
    default:
        break;
    }
    // Index 8 with an 8-byte LONG_PTR needs at least 16 extra bytes. Negative indexes that match
    // no case also end here.
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > window->extraBytes.size())
        return 0;
    LONG_PTR value;
    // A byte copy works at any offset, aligned or not.
    std::memcpy(&value, window->extraBytes.data() + index, sizeof value);
    return value;
}

// Returns the old value, so a caller cannot tell a failure from an old value of 0.
LONG_PTR SetWindowLongPtrA(HWND handle, int index, LONG_PTR value)
{
    Window* window = windowTable().find(handle);
    if (!window)
        return 0;
    // Taken up front because each case below overwrites the value it reports.
    const LONG_PTR previous = GetWindowLongPtrA(handle, index);
    switch (index) {
    case GWLP_WNDPROC:
        // A null procedure is refused and the current one kept, so later messages still have a
        // target.
        if (value != 0)
            window->procedure = reinterpret_cast<WNDPROC>(value);
        else
            return 0;
        break;
    case GWLP_HINSTANCE:
        window->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWLP_HWNDPARENT:
        // The parent of a child window cannot be changed through this index; only top-level
        // windows have an owner to replace.
        if (window->isChild())
            return 0;
        window->owner = rootOf(reinterpret_cast<HWND>(value));
        break;
    case GWLP_ID:
        if (window->isChild())
            window->controlId = value;
        else
            window->menu = reinterpret_cast<HMENU>(value);
        break;
    case GWL_STYLE:
        // Changes the bits alone. Setting WS_VISIBLE this way sends no WM_SHOWWINDOW and requests
        // no repaint.
        window->style = static_cast<DWORD>(value);
        break;
    case GWL_EXSTYLE:
        window->exStyle = static_cast<DWORD>(value);
        break;
    case GWLP_USERDATA:
        window->userData = value;
        break;
    default:
        if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > window->extraBytes.size())
            return 0;
        std::memcpy(window->extraBytes.data() + index, &value, sizeof value);
        break;
    }
    return previous;
}

LONG GetWindowLongA(HWND handle, int index)
{
    const Window* window = windowTable().find(handle);
    if (!window)
        return 0;
    // Extra bytes are read here as 32-bit values instead of being passed on, since the wider call
    // would need room for a full LONG_PTR.
    if (index >= 0) {
        if (static_cast<std::size_t>(index) + sizeof(LONG) > window->extraBytes.size())
            return 0;
        LONG value;
        std::memcpy(&value, window->extraBytes.data() + index, sizeof value);
        return value;
    }
    // Keeps the low 32 bits only, so where pointers are wider they have to be read with
    // GetWindowLongPtrA.
    return static_cast<LONG>(GetWindowLongPtrA(handle, index));
}

LONG SetWindowLongA(HWND handle, int index, LONG value)
{
    Window* window = windowTable().find(handle);
    if (!window)
        return 0;
    if (index >= 0) {
        if (static_cast<std::size_t>(index) + sizeof(LONG) > window->extraBytes.size())
            return 0;
        const LONG previous = GetWindowLongA(handle, index);
        // Writes just four bytes, leaving a neighbouring value at index + 4 untouched.
        std::memcpy(window->extraBytes.data() + index, &value, sizeof value);
        return previous;
    }
    // Styles are 32-bit values; keep them from being sign-extended into the pointer-sized slot.
    const bool styleIndex = index == GWL_STYLE || index == GWL_EXSTYLE;
    // Going through DWORD fills the upper half with zeros: 0x90000000 stays 0x90000000 in a 64-bit
    // slot. For other indexes the sign is kept.
    const LONG_PTR wide = styleIndex ? static_cast<LONG_PTR>(static_cast<DWORD>(value)) : value;
    return static_cast<LONG>(SetWindowLongPtrA(handle, index, wide));
}

// Lets a replacement procedure pass messages to the one it replaced, as returned by
// SetWindowLongPtrA. A null procedure yields 0.
LRESULT CallWindowProcA(WNDPROC procedure, HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure ? procedure(handle, message, wParam, lParam) : 0;
}

}  // extern "C"
