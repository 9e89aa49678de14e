/*
 * Implements the windowing calls over one shared WindowTable: each handle is looked up there, and
 * changes are announced by sending messages to the window's procedure. Creation puts the window in
 * the table before WM_NCCREATE, so the procedure can already use its handle. Destruction sends
 * WM_DESTROY down the tree, passes the foreground on, then sends WM_NCDESTROY and removes the
 * entries. A message handler may destroy windows, so a handle is looked up again after a send
 * before its Window is used. The desktop is itself an entry, the parent of top-level windows, and
 * calls that move, show or destroy refuse it.
 */
#include "platform/window/DesktopState.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowOps.h"
#include "platform/time/TimerTable.h"

#include <algorithm>
#include <cstring>

using platform::detail::Window;
using platform::detail::WindowTable;

namespace {

WindowTable& table() { return WindowTable::instance(); }

// The fixed value GetModuleHandleA returns for a null name; nothing here reads memory through it.
const HINSTANCE processInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x00400000));
// Size given to a window created with CW_USEDEFAULT as its width.
constexpr int defaultWidth = 640;
constexpr int defaultHeight = 480;

// A null class name acts as a wildcard, which lets FindWindowExA search by title alone.
bool classMatches(const Window& window, LPCSTR className)
{
    if (className == nullptr)
        return true;
    // Must be tested before the name comparison: an atom is a small integer carried in the
    // pointer, and reading it as a string would access an invalid address.
    if (platform::detail::isAtom(className))
        return window.windowClass->atom == static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(className));
    return platform::detail::equalsIgnoringCase(window.windowClass->name, className);
}

// Compares the stored title and sends no WM_GETTEXT, so searching runs no window procedure. Null
// matches any title.
bool titleMatches(const Window& window, LPCSTR title)
{
    return title == nullptr || platform::detail::equalsIgnoringCase(window.title, title);
}

// The list of siblings a window sits in, topmost first.
std::vector<HWND>* siblingsOf(const Window& window)
{
    // The result points into the parent's own list, so edits through it take effect at once. It is
    // null when the parent is not in the table, as callers must check.
    Window* parent = table().find(window.parent);
    return parent ? &parent->children : nullptr;
}

// Adds up the positions of the window and its ancestors, leaving the desktop out. A child at (10,
// 20) in a top-level window at (100, 50) gives (110, 70). An unknown handle gives (0, 0).
POINT screenOrigin(HWND handle)
{
    POINT origin{0, 0};
    for (Window* window = table().find(handle); window && handle != table().desktop();
         handle = window->parent, window = table().find(handle)) {
        origin.x += window->x;
        origin.y += window->y;
    }
    return origin;
}

// Climbs to the ancestor directly below the desktop, which may be the window itself. Unknown
// handles and the desktop have no root and give null.
HWND rootOf(HWND handle)
{
    Window* window = table().find(handle);
    if (!window || handle == table().desktop())
        return nullptr;
    // Each ancestor must still be in the table, since the lookup result is used unchecked.
    // Destruction keeps to this by removing children before their parent.
    while (window->parent != table().desktop()) {
        handle = window->parent;
        window = table().find(handle);
    }
    return handle;
}

// WM_NCDESTROY to the children first, then the window, each forgotten as it goes.
void finishDestruction(HWND handle)
{
    Window* window = table().find(handle);
    if (!window)
        return;
    // Copied because the loop runs message handlers, which may change the child list or free the
    // window that holds it.
    const std::vector<HWND> children = window->children;
    for (HWND child : children)
        finishDestruction(child);
    // Sent while the entry still exists, so the procedure can query its window one last time.
    // Timers go before the handle does, so none is left for a removed window.
    SendMessageA(handle, WM_NCDESTROY, 0, 0);
    platform::detail::TimerTable::instance().killAllOf(handle);
    table().remove(handle);
}

// First pass of destruction, parent before children, the reverse of finishDestruction. For P with
// child C the whole order is WM_DESTROY to P, then C, and later WM_NCDESTROY to C, then P.
void sendDestroyMessages(HWND handle)
{
    Window* window = table().find(handle);
    if (!window)
        return;
    // Set before the message, so that DestroyWindow called from the handler returns at once
    // instead of starting a second teardown.
    window->destroying = true;
    SendMessageA(handle, WM_DESTROY, 0, 0);
    window = table().find(handle);
    if (!window)
        return;
    const std::vector<HWND> children = window->children;
    for (HWND child : children)
        sendDestroyMessages(child);
}

// Lists run from topmost to bottom, so "after" means just beneath. With A, B, C, placing A after B
// gives B, A, C, and HWND_BOTTOM gives B, C, A.
void placeInZOrder(Window& window, HWND handle, HWND insertAfter)
{
    std::vector<HWND>* siblings = siblingsOf(window);
    if (!siblings)
        return;
    // Removed first so the window is never listed twice. It also means that naming the window
    // itself as insertAfter finds nothing and puts it on top.
    std::erase(*siblings, handle);
    if (insertAfter == HWND_BOTTOM) {
        siblings->push_back(handle);
        return;
    }
    const auto after = std::find(siblings->begin(), siblings->end(), insertAfter);
    if (after == siblings->end())
        siblings->insert(siblings->begin(), handle); // HWND_TOP, HWND_TOPMOST, HWND_NOTOPMOST, a stranger
    else
        siblings->insert(after + 1, handle);
}

// Stores the whole new geometry before sending anything, so a WM_MOVE handler already sees the new
// size as well. Unchanged position or size sends no message.
void moveAndSize(HWND handle, Window& window, int x, int y, int width, int height)
{
    // Negative sizes become 0 before the comparison, so asking for -5 on a window of width 0 is no
    // change.
    width = std::max(width, 0);
    height = std::max(height, 0);
    const bool moved = x != window.x || y != window.y;
    const bool sized = width != window.width || height != window.height;
    window.x = x;
    window.y = y;
    window.width = width;
    window.height = height;
    if (moved)
        SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(x, y));
    // The WM_MOVE handler may have destroyed the window, so only the handle and the local values
    // are used from here on.
    if (sized && table().find(handle))
        SendMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
}

} // namespace

namespace platform::detail {

// The window and each ancestor must carry WS_VISIBLE, so a child with the bit set inside a hidden
// parent counts as not visible.
bool isVisible(HWND handle)
{
    for (Window* window = table().find(handle); window; window = table().find(window->parent)) {
        if (!(window->style & WS_VISIBLE))
            return false;
        if (window->parent == nullptr)
            break;
    }
    // An unknown handle never enters the loop and would otherwise pass as visible.
    return table().find(handle) != nullptr;
}

// Raises a top-level window and makes it the foreground one, telling the loser before the winner.
// A window already in front is still raised but gets no WM_ACTIVATE.
void bringToFront(HWND topLevel)
{
    Window* window = table().find(topLevel);
    if (!window)
        return;
    placeInZOrder(*window, topLevel, HWND_TOP);
    const HWND previous = table().foreground;
    if (previous == topLevel)
        return;
    // Recorded before the messages, so a handler asking for the foreground window gets the new
    // one.
    table().foreground = topLevel;
    if (previous && table().find(previous))
        SendMessageA(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(topLevel));
    // The loser's handler may have destroyed this window or brought another to the front;
    // activating it then would contradict the recorded foreground.
    if (table().find(topLevel) && table().foreground == topLevel)
        SendMessageA(topLevel, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
}

// Gives up the foreground when a window is hidden, minimized or destroyed. Does nothing unless
// that window holds it. The owner is preferred, then the topmost suitable top-level window.
void passFrontOn(HWND leaving)
{
    if (table().foreground != leaving)
        return;
    // A window being destroyed is still in the table between the two destruction passes, so the
    // destroying flag is what keeps it from being chosen.
    auto canTakeFront = [leaving](HWND candidate) {
        const Window* window = table().find(candidate);
        return candidate != leaving && window && !window->destroying && isVisible(candidate)
            && !(window->style & WS_MINIMIZE);
    };
    HWND next = nullptr;
    if (const Window* window = table().find(leaving); window && canTakeFront(window->owner))
        next = window->owner;
    for (HWND candidate : table().desktopWindow().children) {
        if (next)
            break;
        if (canTakeFront(candidate))
            next = candidate;
    }
    // Left null during the WM_ACTIVATE below, so the later test can tell whether the handler
    // brought some window to the front. If it did, that choice stands and next is not activated.
    table().foreground = nullptr;
    if (table().find(leaving))
        SendMessageA(leaving, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(next));
    if (next && table().find(next) && table().foreground == nullptr) {
        table().foreground = next;
        SendMessageA(next, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(leaving));
    }
}

// Leaves no window in front. Unlike passFrontOn it looks for no successor, so the message carries
// 0 as the other window.
void clearFront()
{
    const HWND previous = table().foreground;
    table().foreground = nullptr;
    if (previous && table().find(previous))
        SendMessageA(previous, WM_ACTIVATE, WA_INACTIVE, 0);
}

} // namespace platform::detail

extern "C" {

ATOM RegisterClassA(const WNDCLASSA* windowClass)
{
    return windowClass ? table().addClass(*windowClass, false) : 0;
}

// Classes are removed by name or atom alone; the instance argument plays no part.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE)
{
    return table().removeClass(className) ? TRUE : FALSE;
}

// Builds the window, adds it to the table, then lets its procedure accept or refuse it. Returns
// null if the class or parent is unknown, the procedure refuses, or a handler destroys the window
// during creation.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    auto windowClass = table().findClass(className);
    if (!windowClass)
        return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    // Checked for windows without WS_CHILD too, because for them the parent argument supplies the
    // owner.
    if (parent && !table().find(parent))
        return nullptr;
    if (child && !parent)
        return nullptr;

    auto window = std::make_unique<Window>();
    window->windowClass = windowClass;
    window->procedure = windowClass->info.lpfnWndProc;
    window->title = windowName ? windowName : "";
    // WS_VISIBLE is applied after creation, so that the window is shown (WM_SHOWWINDOW) like any other.
    window->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    window->exStyle = exStyle;
    window->parent = child ? parent : table().desktop();
    // Owners are top-level windows: passing a button as the parent of a popup makes the window
    // containing that button the owner.
    window->owner = child ? nullptr : rootOf(parent);
    // The menu argument has two uses: for a child window it carries the control id, for others it
    // is a real menu handle.
    window->controlId = child ? static_cast<LONG_PTR>(reinterpret_cast<std::intptr_t>(menu)) : 0;
    window->menu = child ? nullptr : menu;
    window->instance = instance;
    // CW_USEDEFAULT in x decides y as well, and in width decides height. So x = CW_USEDEFAULT with
    // y = 30 gives (0, 0), and width = CW_USEDEFAULT with height = 100 gives 640 by 480.
    window->x = x == CW_USEDEFAULT ? 0 : x;
    window->y = x == CW_USEDEFAULT ? 0 : y;
    window->width = std::max(width == CW_USEDEFAULT ? defaultWidth : width, 0);
    window->height = std::max(width == CW_USEDEFAULT ? defaultHeight : height, 0);
    // The class fixes this size, and it is the limit the window-long calls check their offsets
    // against.
    window->extraBytes.resize(static_cast<std::size_t>(windowClass->info.cbWndExtra));
    window->needsPaint = true;
    window->updateArea = window->clientRect();
    // The procedure sees where the window really is, defaults resolved.
    CREATESTRUCTA create{param,
                         instance,
                         menu,
                         parent,
                         window->height,
                         window->width,
                         window->y,
                         window->x,
                         static_cast<LONG>(style),
                         windowName,
                         windowClass->name.c_str(),
                         exStyle};
    // The table takes ownership and the local pointer is empty afterwards, which is why create was
    // filled from it beforehand.
    const HWND handle = table().add(std::move(window));

    // Refusal at this stage skips WM_DESTROY and goes straight to WM_NCDESTROY, whereas -1 from
    // WM_CREATE runs the full DestroyWindow sequence.
    if (!SendMessageA(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        finishDestruction(handle);
        return nullptr;
    }
    if (table().find(handle) && SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    // Covers a handler that destroyed the window itself while reporting success.
    if (!table().find(handle))
        return nullptr;
    // Goes through ShowWindow so that a top-level window is also raised and activated.
    if (style & WS_VISIBLE)
        ShowWindow(handle, SW_SHOW);
    return handle;
}

// Destroys owned windows first, then runs the two message passes with the foreground handed over
// between them. Fails only for an unknown handle or the desktop.
BOOL DestroyWindow(HWND handle)
{
    Window* window = table().find(handle);
    if (!window || handle == table().desktop())
        return FALSE;
    if (window->destroying)
        return TRUE;
    for (HWND owned : table().ownedWindows(handle))
        DestroyWindow(owned);
    // Handlers of the owned windows may have destroyed this one already, which counts as success.
    if (!table().find(handle))
        return TRUE;
    // Taken before any message is sent, while the window and its ancestors are known to be in the
    // table.
    const HWND root = rootOf(handle);
    sendDestroyMessages(handle);
    // Only top-level windows hold the foreground. Doing this before finishDestruction lets the
    // leaving window still receive its WM_ACTIVATE.
    if (root == handle)
        platform::detail::passFrontOn(handle);
    finishDestruction(handle);
    return TRUE;
}

BOOL IsWindow(HWND handle) { return table().find(handle) ? TRUE : FALSE; }

// For a top-level window this reports the owner, and only if it has WS_POPUP; other top-level
// windows give null even when owned.
HWND GetParent(HWND handle)
{
    const Window* window = table().find(handle);
    if (!window || handle == table().desktop())
        return nullptr;
    if (window->isChild())
        return window->parent;
    return (window->style & WS_POPUP) ? window->owner : nullptr;
}

HWND GetAncestor(HWND handle, UINT relation)
{
    const Window* window = table().find(handle);
    if (!window || handle == table().desktop())
        return nullptr;
    switch (relation) {
    case GA_PARENT:
        // For a top-level window this is the desktop, where GetParent would give the owner or
        // null.
        return window->parent;
    case GA_ROOT:
        return rootOf(handle);
    case GA_ROOTOWNER: {
        HWND root = rootOf(handle);
        // Alternates between owner and root until a window has no owner. A dialog owned by a tool
        // window that main window M owns leads to M.
        while (const Window* rootWindow = table().find(root)) {
            if (!rootWindow->owner)
                break;
            root = rootOf(rootWindow->owner);
        }
        return root;
    }
    default:
        return nullptr;
    }
}

// True at any depth, but the climb stops at the first window that is not a child, so ownership
// does not count. A window is not its own child.
BOOL IsChild(HWND parent, HWND handle)
{
    for (const Window* window = table().find(handle); window && window->isChild();
         window = table().find(window->parent)) {
        if (window->parent == parent)
            return TRUE;
    }
    return FALSE;
}

HWND GetWindow(HWND handle, UINT relation)
{
    const Window* window = table().find(handle);
    if (!window)
        return nullptr;
    if (relation == GW_CHILD)
        return window->children.empty() ? nullptr : window->children.front();
    if (relation == GW_OWNER)
        return window->owner;
    // The remaining relations need a sibling list; a window whose parent is not in the table has
    // none and gives null.
    const std::vector<HWND>* siblings = siblingsOf(*window);
    if (!siblings)
        return nullptr;
    const auto position = std::find(siblings->begin(), siblings->end(), handle);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings->front();
    case GW_HWNDLAST:
        return siblings->back();
    case GW_HWNDNEXT:
        return position + 1 < siblings->end() ? *(position + 1) : nullptr;
    case GW_HWNDPREV:
        return position != siblings->begin() ? *(position - 1) : nullptr;
    default:
        return nullptr;
    }
}

// Searches direct children only, topmost first. Passing each result back as childAfter walks
// through all matches; a childAfter that is not in the list ends the search with null.
HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName)
{
    const Window* parentWindow = table().find(parent ? parent : table().desktop());
    if (!parentWindow)
        return nullptr;
    const auto& children = parentWindow->children;
    auto from = children.begin();
    if (childAfter) {
        from = std::find(children.begin(), children.end(), childAfter);
        if (from == children.end())
            return nullptr;
        ++from;
    }
    for (auto candidate = from; candidate != children.end(); ++candidate) {
        const Window* window = table().find(*candidate);
        if (window && classMatches(*window, className) && titleMatches(*window, windowName))
            return *candidate;
    }
    return nullptr;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName)
{
    return FindWindowExA(nullptr, nullptr, className, windowName);
}

HWND GetDesktopWindow() { return table().desktop(); }

// Cuts the name to fit and always terminates it: "Button" with size 4 gives "But" and returns 3.
// An unknown handle leaves an empty string.
int GetClassNameA(HWND handle, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const Window* window = table().find(handle);
    // Both branches give a temporary string, which the const reference keeps alive until the
    // function returns.
    const std::string& name = window ? window->windowClass->name : std::string();
    const auto copied = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

// Asks the window's procedure for the text, so a procedure that keeps its own text can supply it.
int GetWindowTextA(HWND handle, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Leaves a valid empty string for an unknown handle, or when the procedure writes nothing.
    buffer[0] = '\0';
    if (!table().find(handle))
        return 0;
    const LRESULT copied = SendMessageA(handle, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer));
    // The procedure's reply is used as an index, so it is limited to the buffer. With size 10, a
    // reply of 50 becomes 9 and a reply of -1 becomes 0.
    const int length = static_cast<int>(std::clamp<LRESULT>(copied, 0, size - 1));
    buffer[length] = '\0';
    return length;
}

int GetWindowTextLengthA(HWND handle)
{
    if (!table().find(handle))
        return 0;
    return static_cast<int>(std::max<LRESULT>(SendMessageA(handle, WM_GETTEXTLENGTH, 0, 0), 0));
}

// The result is the procedure's answer to WM_SETTEXT. Null text is sent as an empty string, so
// handlers get a valid pointer.
BOOL SetWindowTextA(HWND handle, LPCSTR text)
{
    if (!table().find(handle))
        return FALSE;
    return SendMessageA(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

HWND GetForegroundWindow() { return table().foreground; }

// The active and foreground windows are one and the same field here.
HWND GetActiveWindow() { return table().foreground; }

BOOL SetForegroundWindow(HWND handle)
{
    // A child handle brings its whole top-level window forward. The desktop has no root and is
    // refused.
    const HWND root = rootOf(handle);
    if (!root)
        return FALSE;
    platform::detail::bringToFront(root);
    return TRUE;
}

// Returns the earlier focus, so null means either that there was none or that the handle is
// unknown. A null handle takes the focus away from all windows.
HWND SetFocus(HWND handle)
{
    if (handle && !table().find(handle))
        return nullptr;
    const HWND previous = table().focus;
    if (previous == handle)
        return previous;
    // Stored before WM_KILLFOCUS, so GetFocus in that handler already gives the new window.
    table().focus = handle;
    if (previous && table().find(previous))
        SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    if (handle && table().find(handle))
        SendMessageA(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus() { return table().focus; }

// Turns the command into style and foreground changes, then applies them in one place. The result
// is the earlier visibility, not success.
BOOL ShowWindow(HWND handle, int command)
{
    Window* window = table().find(handle);
    if (!window || handle == table().desktop())
        return FALSE;
    // The window's own bit, without regard to hidden ancestors, since that bit is what this call
    // changes.
    const bool wasVisible = (window->style & WS_VISIBLE) != 0;
    const bool topLevel = !window->isChild();

    bool show = true;
    bool activate = false;
    bool leaveFront = false;
    DWORD setStates = 0;
    DWORD clearStates = 0;
    switch (command) {
    case SW_HIDE:
        show = false;
        leaveFront = true;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        clearStates = WS_MINIMIZE | WS_MAXIMIZE;
        activate = true;
        break;
    case SW_SHOW:
        activate = true;
        break;
    case SW_SHOWMAXIMIZED:
        setStates = WS_MAXIMIZE;
        clearStates = WS_MINIMIZE;
        activate = true;
        break;
    case SW_SHOWMINIMIZED:
        setStates = WS_MINIMIZE;
        clearStates = WS_MAXIMIZE;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        setStates = WS_MINIMIZE;
        clearStates = WS_MAXIMIZE;
        leaveFront = true;
        break;
    case SW_SHOWNOACTIVATE:
        clearStates = WS_MINIMIZE | WS_MAXIMIZE;
        break;
    case SW_SHOWNA:
        break;
    default:
        return FALSE;
    }

    // Clearing and setting together keeps the two states exclusive: minimizing a maximized window
    // drops WS_MAXIMIZE and adds WS_MINIMIZE.
    window->style = (window->style & ~clearStates) | setStates;
    // WM_SHOWWINDOW is sent only on a real change, after the style is updated, so a handler that
    // queries visibility sees the new state.
    if (show != wasVisible) {
        if (show) {
            window->style |= WS_VISIBLE;
            platform::detail::invalidate(*window, nullptr);
        } else {
            window->style &= ~static_cast<DWORD>(WS_VISIBLE);
        }
        SendMessageA(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    }
    // The foreground belongs to top-level windows, so a child is finished here, as is a window its
    // handler destroyed.
    if (!table().find(handle) || !topLevel)
        return wasVisible ? TRUE : FALSE;
    if (leaveFront)
        platform::detail::passFrontOn(handle);
    else if (activate)
        platform::detail::bringToFront(handle);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND handle) { return platform::detail::isVisible(handle) ? TRUE : FALSE; }

BOOL IsIconic(HWND handle)
{
    const Window* window = table().find(handle);
    return window && (window->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND handle, BOOL enable)
{
    Window* window = table().find(handle);
    if (!window)
        return FALSE;
    const bool wasDisabled = (window->style & WS_DISABLED) != 0;
    // Nothing to do if the state already fits: a disabled window with enable = 0 compares true
    // with true and returns without a message.
    if (wasDisabled == !enable)
        return wasDisabled ? TRUE : FALSE;
    if (enable)
        window->style &= ~static_cast<DWORD>(WS_DISABLED);
    else
        window->style |= WS_DISABLED;
    // A disabled window should not keep the focus. The style is already changed, so the
    // WM_KILLFOCUS handler sees it disabled.
    if (!enable && table().focus == handle)
        SetFocus(nullptr);
    SendMessageA(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle)
{
    const Window* window = table().find(handle);
    return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

// Looks at direct children only. If two share an id, the higher one in z-order is returned.
HWND GetDlgItem(HWND dialog, int controlId)
{
    const Window* window = table().find(dialog);
    if (!window)
        return nullptr;
    for (HWND child : window->children)
        if (const Window* control = table().find(child); control && control->controlId == controlId)
            return child;
    return nullptr;
}

// Top-level windows have no control id and give 0.
int GetDlgCtrlID(HWND handle)
{
    const Window* window = table().find(handle);
    return window && window->isChild() ? static_cast<int>(window->controlId) : 0;
}

// Named values use negative indexes; indexes from 0 up are byte offsets into the extra bytes. A
// result of 0 may be a stored 0 or a failure.
LONG_PTR GetWindowLongPtrA(HWND handle, int index)
{
    const Window* window = table().find(handle);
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
    // The whole value must fit. With 8 extra bytes and an 8-byte LONG_PTR, index 0 is accepted and
    // index 4 is not, as 4 + 8 exceeds 8.
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > window->extraBytes.size())
        return 0;
    LONG_PTR value;
    // Offsets need not be aligned, so the bytes are copied instead of read through a cast pointer.
    std::memcpy(&value, window->extraBytes.data() + index, sizeof value);
    return value;
}

LONG_PTR SetWindowLongPtrA(HWND handle, int index, LONG_PTR value)
{
    Window* window = table().find(handle);
    if (!window)
        return 0;
    // Read before the switch overwrites it, since the caller gets the old value back.
    const LONG_PTR previous = GetWindowLongPtrA(handle, index);
    switch (index) {
    case GWLP_WNDPROC:
        if (value != 0)
            window->procedure = reinterpret_cast<WNDPROC>(value);
        else
            return 0;
        break;
    case GWLP_HINSTANCE:
        window->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWLP_HWNDPARENT:
        if (window->isChild())
            return 0;
        // Reduced to a top-level window, as in CreateWindowExA. A handle with no root, such as the
        // desktop, leaves the window without an owner.
        window->owner = rootOf(reinterpret_cast<HWND>(value));
        break;
    case GWLP_ID:
        if (window->isChild())
            window->controlId = value;
        else
            window->menu = reinterpret_cast<HMENU>(value);
        break;
    case GWL_STYLE:
        // Stores the bits as they are: no messages are sent and the foreground does not change,
        // unlike with ShowWindow or EnableWindow.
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

// Works in 32-bit units on the extra bytes, so an offset too near the end for LONG_PTR can still
// be valid here: 4 extra bytes hold one LONG at index 0.
LONG GetWindowLongA(HWND handle, int index)
{
    const Window* window = table().find(handle);
    if (!window)
        return 0;
    if (index >= 0) {
        if (static_cast<std::size_t>(index) + sizeof(LONG) > window->extraBytes.size())
            return 0;
        LONG value;
        std::memcpy(&value, window->extraBytes.data() + index, sizeof value);
        return value;
    }
    return static_cast<LONG>(GetWindowLongPtrA(handle, index));
}

LONG SetWindowLongA(HWND handle, int index, LONG value)
{
    Window* window = table().find(handle);
    if (!window)
        return 0;
    if (index >= 0) {
        if (static_cast<std::size_t>(index) + sizeof(LONG) > window->extraBytes.size())
            return 0;
        const LONG previous = GetWindowLongA(handle, index);
        std::memcpy(window->extraBytes.data() + index, &value, sizeof value);
        return previous;
    }
    // Styles are 32-bit values; keep them from being sign-extended into the pointer-sized slot.
    const bool styleIndex = index == GWL_STYLE || index == GWL_EXSTYLE;
    // With a 64-bit LONG_PTR, style 0x80000000 is stored as 0x0000000080000000, not
    // 0xFFFFFFFF80000000. Other values keep their sign, so user data of -1 stays -1.
    const LONG_PTR wide = styleIndex ? static_cast<LONG_PTR>(static_cast<DWORD>(value)) : value;
    return static_cast<LONG>(SetWindowLongPtrA(handle, index, wide));
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure ? procedure(handle, message, wParam, lParam) : 0;
}

BOOL GetWindowRect(HWND handle, RECT* rect)
{
    const Window* window = table().find(handle);
    if (!window || !rect)
        return FALSE;
    // A top-level window at (100, 50) sized 640 by 480 gives left 100, top 50, right 740, bottom
    // 530.
    const POINT origin = screenOrigin(handle);
    *rect = RECT{origin.x, origin.y, origin.x + window->width, origin.y + window->height};
    return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect)
{
    const Window* window = table().find(handle);
    if (!window || !rect)
        return FALSE;
    *rect = window->clientRect();
    return TRUE;
}

BOOL ClientToScreen(HWND handle, POINT* point)
{
    if (!table().find(handle) || !point)
        return FALSE;
    // The client area is taken to start at the window's own corner, with no offset for a frame or
    // caption.
    const POINT origin = screenOrigin(handle);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND handle, POINT* point)
{
    if (!table().find(handle) || !point)
        return FALSE;
    const POINT origin = screenOrigin(handle);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint)
{
    Window* window = table().find(handle);
    if (!window || handle == table().desktop())
        return FALSE;
    moveAndSize(handle, *window, x, y, width, height);
    // The handlers for moving and sizing may have destroyed the window. The repaint is requested
    // even when the geometry did not change.
    if (repaint && (window = table().find(handle)))
        platform::detail::invalidate(*window, nullptr);
    return TRUE;
}

// Applies z-order, then geometry, then visibility, so a window being shown appears in its final
// place.
BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    Window* window = table().find(handle);
    if (!window || handle == table().desktop())
        return FALSE;
    if (!(flags & SWP_NOZORDER))
        placeInZOrder(*window, handle, insertAfter);
    // With just one of the flags set, the current value is passed for that half, so it compares as
    // unchanged and sends no message.
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        moveAndSize(handle, *window, (flags & SWP_NOMOVE) ? window->x : x, (flags & SWP_NOMOVE) ? window->y : y,
                    (flags & SWP_NOSIZE) ? window->width : width, (flags & SWP_NOSIZE) ? window->height : height);
    }
    // Showing wins if both flags are given. ShowWindow looks the handle up itself, which covers a
    // window destroyed by the messages above.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(handle, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (flags & SWP_HIDEWINDOW)
        ShowWindow(handle, SW_HIDE);
    return TRUE;
}

// Only the process itself is known; any named module gives null.
HINSTANCE GetModuleHandleA(LPCSTR moduleName) { return moduleName ? nullptr : processInstance; }

} // extern "C"

namespace platform {

// Shares addClass with RegisterClassA, which passes false for the last argument.
ATOM registerSystemClass(const WNDCLASSA& windowClass) { return table().addClass(windowClass, true); }

} // namespace platform
