/*
 * Turns a window message id into text by searching a fixed table of id and name pairs from front
 * to back; an id outside the table becomes its decimal number.
 */
#include "desktop/MessageNames.h"

#include <algorithm>
#include <iterator>

#include "platform/window/Messages.h"

namespace desktop {

namespace {

struct NamedMessage {
    UINT id;
    const char* name;
};

// The # operator takes the argument as spelled, before any macro expansion, while the plain use
// gives its value: NAMED(WM_KEYDOWN) becomes {0x0100, "WM_KEYDOWN"}. A new entry therefore cannot
// have a name that differs from its constant.
#define NAMED(message)                                                                                                 \
    {                                                                                                                  \
        message, #message                                                                                              \
    }
constexpr NamedMessage namedMessages[] = {
    NAMED(WM_NULL),       NAMED(WM_CREATE),        NAMED(WM_DESTROY),     NAMED(WM_MOVE),      NAMED(WM_SIZE),
    NAMED(WM_ACTIVATE),   NAMED(WM_SETFOCUS),      NAMED(WM_KILLFOCUS),   NAMED(WM_ENABLE),    NAMED(WM_SETTEXT),
    NAMED(WM_GETTEXT),    NAMED(WM_GETTEXTLENGTH), NAMED(WM_PAINT),       NAMED(WM_CLOSE),     NAMED(WM_QUIT),
    NAMED(WM_SHOWWINDOW), NAMED(WM_NOTIFY),        NAMED(WM_NCCREATE),    NAMED(WM_NCDESTROY), NAMED(WM_KEYDOWN),
    NAMED(WM_KEYUP),      NAMED(WM_CHAR),          NAMED(WM_SYSKEYDOWN),  NAMED(WM_SYSKEYUP),  NAMED(WM_SYSCHAR),
    NAMED(WM_INITDIALOG), NAMED(WM_COMMAND),       NAMED(WM_SYSCOMMAND),  NAMED(WM_TIMER),     NAMED(WM_HSCROLL),
    NAMED(WM_VSCROLL),    NAMED(WM_MOUSEMOVE),     NAMED(WM_LBUTTONDOWN), NAMED(WM_LBUTTONUP), NAMED(WM_RBUTTONDOWN),
    NAMED(WM_RBUTTONUP),  NAMED(WM_MOUSEWHEEL),
};
#undef NAMED

}

std::string messageName(UINT message)
{
    const auto found = std::find_if(std::begin(namedMessages), std::end(namedMessages),
                                    [message](const NamedMessage& named) { return named.id == message; });
    // The first match wins, so a second entry with the same id would not be reached. WM_USER + 1
    // has no entry and gives "1025".
    return found != std::end(namedMessages) ? found->name : std::to_string(message);
}

}
