// The window tree: classes, creating and destroying windows, parents, owners, siblings, searches, titles.
#include "platform/time/TimerTable.h"
#include "platform/window/DesktopState.h"
#include "platform/window/ForeignWindows.h"
#include "platform/window/Messages.h"
#include "platform/window/OtherApplicationScope.h"
#include "platform/window/WindowOps.h"

#include <algorithm>
#include <cstring>

using platform::detail::Window;
using platform::detail::windowTable;

namespace {

// Only a handle value for GetModuleHandleA to return; nothing in this file reads memory through
// it.
const HINSTANCE processInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x00400000));
// Stand in for both sizes at once when CreateWindowExA gets CW_USEDEFAULT as the width.
constexpr int defaultWidth = 640;
constexpr int defaultHeight = 480;

bool classMatches(const Window& window, LPCSTR className)
{
    if (className == nullptr)
        return true;
    // An atom travels in the pointer value itself, so it has to be told apart before the pointer
    // is read as a string.
    if (platform::detail::isAtom(className))
        return window.windowClass->atom == static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(className));
    return platform::detail::equalsIgnoringCase(window.windowClass->name, className);
}

bool titleMatches(const Window& window, LPCSTR title)
{
    return title == nullptr || platform::detail::equalsIgnoringCase(window.title, title);
}

// WM_NCDESTROY to the children first, then the window, each forgotten as it goes.
void finishDestruction(HWND handle)
{
    Window* window = windowTable().find(handle);
    if (!window)
        return;
    // A copy, because the procedures that run during the recursion may create, destroy or reorder
    // children while the loop is under way.
    const std::vector<HWND> children = window->children;
    for (HWND child : children)
        finishDestruction(child);
    // Sent while the handle is still in the table, so the procedure can go on using it. The window
    // may be gone once the call returns, so only the handle is used from here on.
    SendMessageA(handle, WM_NCDESTROY, 0, 0);
    platform::detail::TimerTable::instance().killAllOf(handle);
    windowTable().remove(handle);
}

// WM_DESTROY goes from the parent down to the children, the reverse of finishDestruction. No
// window is removed here, so children can still reach their parents.
void sendDestroyMessages(HWND handle)
{
    Window* window = windowTable().find(handle);
    if (!window)
        return;
    // Set before the message, so that a DestroyWindow call made from the WM_DESTROY handler
    // returns at once instead of starting the destruction again.
    window->destroying = true;
    SendMessageA(handle, WM_DESTROY, 0, 0);
    // Looked up again because the procedure may have run anything, and the old pointer could be
    // stale.
    window = windowTable().find(handle);
    if (!window)
        return;
    const std::vector<HWND> children = window->children;
    for (HWND child : children)
        sendDestroyMessages(child);
}

// Copies `text` cut to the buffer, as GetClassNameA and GetWindowTextA cut.
int copyCut(const std::string& text, LPSTR buffer, int size)
{
    // Needs a size of at least 1, which both callers check first: a size of 0 would wrap to a huge
    // limit. One place is kept for the terminator, so "Button" with size 4 is stored as "But" and
    // 3 is returned.
    const auto copied = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

// A null class or title is not asked about at all, and one that the source cannot supply counts as
// a mismatch.
bool foreignMatches(platform::ForeignWindows& source, HWND window, LPCSTR className, LPCSTR title)
{
    std::string text;
    // A class given as an atom names one of our own classes, never a foreign window's.
    if (className && (platform::detail::isAtom(className) || !source.className(window, text) ||
                      !platform::detail::equalsIgnoringCase(text, className)))
        return false;
    return title == nullptr || (source.title(window, text) && platform::detail::equalsIgnoringCase(text, title));
}

// The foreign top-level windows after `after` (all of them when `after` is not foreign) that match.
HWND findForeignWindow(HWND after, LPCSTR className, LPCSTR title)
{
    platform::ForeignWindows* source = platform::foreignWindows();
    if (!source)
        return nullptr;
    const std::vector<HWND> windows = source->topLevelWindows();
    auto from = windows.begin();
    if (platform::isForeignHandle(after)) {
        from = std::find(windows.begin(), windows.end(), after);
        // A window that has left the list ends the search. Starting over would give a caller that
        // steps through the windows the same ones again.
        if (from == windows.end())
            return nullptr;
        ++from;
    }
    for (auto candidate = from; candidate != windows.end(); ++candidate)
        if (foreignMatches(*source, *candidate, className, title))
            return *candidate;
    return nullptr;
}

}  // namespace

namespace platform::detail {

// Points at the live list inside the parent, so changes made through it reorder the tree itself.
// Top-level windows have the desktop as parent, which makes the desktop's children the top-level
// z-order.
std::vector<HWND>* siblingsOf(const Window& window)
{
    Window* parent = windowTable().find(window.parent);
    return parent ? &parent->children : nullptr;
}

HWND rootOf(HWND handle)
{
    Window* window = windowTable().find(handle);
    if (!window || handle == windowTable().desktop())
        return nullptr;
    // For a button in a panel in a frame this climbs to the frame. It relies on each ancestor
    // still being in the table, which is why finishDestruction removes children before their
    // parent.
    while (window->parent != windowTable().desktop()) {
        handle = window->parent;
        window = windowTable().find(handle);
    }
    return handle;
}

void placeInZOrder(Window& window, HWND handle, HWND insertAfter)
{
    std::vector<HWND>* siblings = siblingsOf(window);
    if (!siblings)
        return;
    // Taken out before the search, so the handle is not listed twice and the position found is
    // valid for the insert. With A, B, C, moving A after C gives B, C, A. A window placed after
    // itself is no longer found and goes to the top.
    std::erase(*siblings, handle);
    if (insertAfter == HWND_BOTTOM) {
        siblings->push_back(handle);
        return;
    }
    const auto after = std::find(siblings->begin(), siblings->end(), insertAfter);
    if (after == siblings->end())
        siblings->insert(siblings->begin(), handle);  // HWND_TOP, HWND_TOPMOST, HWND_NOTOPMOST, a stranger
    else
        siblings->insert(after + 1, handle);
}

}  // namespace platform::detail

using platform::detail::rootOf;
using platform::detail::siblingsOf;

extern "C" {

ATOM RegisterClassA(const WNDCLASSA* windowClass)
{
    return windowClass ? windowTable().addClass(*windowClass, false) : 0;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE)
{
    return windowTable().removeClass(className) ? TRUE : FALSE;
}

// Fills in the whole window before the table takes it, then lets the procedure accept or refuse it
// through WM_NCCREATE and WM_CREATE, and shows it last. Null comes back for an unknown class, an
// unknown parent, a child without a parent, a refusal, or a window destroyed by its own creation
// messages.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    auto windowClass = windowTable().findClass(className);
    if (!windowClass)
        return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    if (parent && !windowTable().find(parent))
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
    // A top-level window hangs from the desktop, and the handle given as parent only decides its
    // owner. The owner is the root around that handle: passing a button makes the frame that holds
    // it the owner, and passing null leaves the window unowned.
    window->parent = child ? parent : windowTable().desktop();
    window->owner = child ? nullptr : rootOf(parent);
    // For a child the menu argument carries the control id: a value of 101 is the id by which
    // GetDlgItem finds it.
    window->controlId = child ? static_cast<LONG_PTR>(reinterpret_cast<std::intptr_t>(menu)) : 0;
    window->menu = child ? nullptr : menu;
    window->instance = instance;
    window->ofOtherApplication = platform::creatingOtherApplicationsWindows();
    // The x value decides for both coordinates: CW_USEDEFAULT with a y of 50 still places the
    // window at 0, 0. Width and height below follow the same rule, and negative sizes become 0.
    window->x = x == CW_USEDEFAULT ? 0 : x;
    window->y = x == CW_USEDEFAULT ? 0 : y;
    window->width = std::max(width == CW_USEDEFAULT ? defaultWidth : width, 0);
    window->height = std::max(width == CW_USEDEFAULT ? defaultHeight : height, 0);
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
    // The table owns the window from here on and the local pointer is empty, so the rest works
    // through the handle.
    const HWND handle = windowTable().add(std::move(window));

    // A refusal here skips WM_DESTROY and sends only WM_NCDESTROY, while -1 from WM_CREATE takes
    // the full DestroyWindow path and sends both.
    if (!SendMessageA(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        finishDestruction(handle);
        return nullptr;
    }
    // The procedure may have destroyed the window during the previous message, so the handle is
    // checked before it is used again.
    if (windowTable().find(handle) && SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (!windowTable().find(handle))
        return nullptr;
    if (style & WS_VISIBLE)
        ShowWindow(handle, SW_SHOW);
    return handle;
}

// Destruction runs in a fixed order: owned windows, WM_DESTROY from the top down, the handover of
// the front, then WM_NCDESTROY and removal from the bottom up.
BOOL DestroyWindow(HWND handle)
{
    Window* window = windowTable().find(handle);
    if (!window || handle == windowTable().desktop())
        return FALSE;
    if (window->destroying)
        return TRUE;
    for (HWND owned : windowTable().ownedWindows(handle))
        DestroyWindow(owned);
    // A handler of an owned window may have destroyed this one already, which counts as success.
    if (!windowTable().find(handle))
        return TRUE;
    // Read before the messages go out, since a handler could leave the handle unknown and rootOf
    // would then return null.
    const HWND root = rootOf(handle);
    sendDestroyMessages(handle);
    // Comes before finishDestruction because the choice of the next window depends on this one's
    // owner. A child has no turn in front to hand over.
    if (root == handle)
        platform::detail::passFrontOn(handle);
    finishDestruction(handle);
    return TRUE;
}

BOOL IsWindow(HWND handle)
{
    if (platform::isForeignHandle(handle)) {
        platform::ForeignWindows* source = platform::foreignWindows();
        return source && source->isWindow(handle) ? TRUE : FALSE;
    }
    return windowTable().find(handle) ? TRUE : FALSE;
}

HWND GetParent(HWND handle)
{
    const Window* window = windowTable().find(handle);
    if (!window || handle == windowTable().desktop())
        return nullptr;
    if (window->isChild())
        return window->parent;
    // An owner is reported only for WS_POPUP windows. For other owned top-level windows the result
    // is null, though GetWindow with GW_OWNER still names the owner.
    return (window->style & WS_POPUP) ? window->owner : nullptr;
}

HWND GetAncestor(HWND handle, UINT relation)
{
    const Window* window = windowTable().find(handle);
    if (!window || handle == windowTable().desktop())
        return nullptr;
    switch (relation) {
    // Gives the desktop for a top-level window, where GetParent gives the owner or null.
    case GA_PARENT:
        return window->parent;
    case GA_ROOT:
        return rootOf(handle);
    case GA_ROOTOWNER: {
        HWND root = rootOf(handle);
        // Climbs from owner to owner: a button in a dialog owned by a frame leads to the dialog,
        // then to the frame, which has no owner and is the result.
        while (const Window* rootWindow = windowTable().find(root)) {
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

BOOL IsChild(HWND parent, HWND handle)
{
    // Follows child links only, so neither ownership nor a top-level window's link to the desktop
    // counts, and a window is not its own child.
    for (const Window* window = windowTable().find(handle); window && window->isChild();
         window = windowTable().find(window->parent)) {
        if (window->parent == parent)
            return TRUE;
    }
    return FALSE;
}

HWND GetWindow(HWND handle, UINT relation)
{
    // A foreign application's widgets are not windows here, and its top-level windows have no order
    // among ours.
    if (platform::isForeignHandle(handle))
        return nullptr;
    const Window* window = windowTable().find(handle);
    if (!window)
        return nullptr;
    // Answered before the siblings are fetched, because the desktop has children but no siblings.
    // The first child is the topmost one.
    if (relation == GW_CHILD)
        return window->children.empty() ? nullptr : window->children.front();
    if (relation == GW_OWNER)
        return window->owner;
    const std::vector<HWND>* siblings = siblingsOf(*window);
    if (!siblings)
        return nullptr;
    const auto position = std::find(siblings->begin(), siblings->end(), handle);
    // The list holds at least the window itself, so its front and back exist.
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

HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName)
{
    // Top-level searches run over our own windows first, then the foreign ones.
    const bool topLevelSearch = parent == nullptr || parent == windowTable().desktop();
    if (platform::isForeignHandle(parent))
        return nullptr;
    // Our own windows come before the foreign ones, so a foreign starting point means they have
    // been passed already.
    if (platform::isForeignHandle(childAfter))
        return topLevelSearch ? findForeignWindow(childAfter, className, windowName) : nullptr;
    const Window* parentWindow = windowTable().find(parent ? parent : windowTable().desktop());
    if (!parentWindow)
        return nullptr;
    // The loop may walk the live list because matching reads stored names and titles and sends no
    // messages that could change it.
    const auto& children = parentWindow->children;
    auto from = children.begin();
    if (childAfter) {
        // Only a direct child can be a starting point; a deeper descendant or a stranger ends the
        // search with null.
        from = std::find(children.begin(), children.end(), childAfter);
        if (from == children.end())
            return nullptr;
        ++from;
    }
    for (auto candidate = from; candidate != children.end(); ++candidate) {
        const Window* window = windowTable().find(*candidate);
        if (window && classMatches(*window, className) && titleMatches(*window, windowName))
            return *candidate;
    }
    // Passing null starts at the first foreign window, so a caller that feeds each result back in
    // crosses from our windows to the foreign ones and ends at null.
    return topLevelSearch ? findForeignWindow(nullptr, className, windowName) : nullptr;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName)
{
    return FindWindowExA(nullptr, nullptr, className, windowName);
}

HWND GetDesktopWindow()
{
    return windowTable().desktop();
}

int GetClassNameA(HWND handle, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    if (platform::isForeignHandle(handle)) {
        platform::ForeignWindows* source = platform::foreignWindows();
        std::string name;
        // A failed lookup still ends in copyCut, which leaves an empty string in the buffer and
        // returns 0.
        if (!source || !source->className(handle, name))
            name.clear();
        return copyCut(name, buffer, size);
    }
    const Window* window = windowTable().find(handle);
    return copyCut(window ? window->windowClass->name : std::string(), buffer, size);
}

int GetWindowTextA(HWND handle, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Terminated first, so the early returns below leave an empty string behind.
    buffer[0] = '\0';
    if (platform::isForeignHandle(handle)) {
        platform::ForeignWindows* source = platform::foreignWindows();
        std::string title;
        return source && source->title(handle, title) ? copyCut(title, buffer, size) : 0;
    }
    const Window* window = windowTable().find(handle);
    if (!window)
        return 0;
    // A window standing for another application is not sent WM_GETTEXT; its stored title is the
    // answer.
    if (window->ofOtherApplication)
        return copyCut(window->title, buffer, size);
    const LRESULT copied =
        SendMessageA(handle, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer));
    // The procedure may reply with any number, so it is clamped before it serves as an index: with
    // size 10, a reply of 50 becomes 9 and -1 becomes 0.
    const int length = static_cast<int>(std::clamp<LRESULT>(copied, 0, size - 1));
    buffer[length] = '\0';
    return length;
}

int GetWindowTextLengthA(HWND handle)
{
    if (platform::isForeignHandle(handle)) {
        platform::ForeignWindows* source = platform::foreignWindows();
        std::string title;
        return source && source->title(handle, title) ? static_cast<int>(title.size()) : 0;
    }
    const Window* window = windowTable().find(handle);
    if (!window)
        return 0;
    if (window->ofOtherApplication)
        return static_cast<int>(window->title.size());
    return static_cast<int>(std::max<LRESULT>(SendMessageA(handle, WM_GETTEXTLENGTH, 0, 0), 0));
}

BOOL SetWindowTextA(HWND handle, LPCSTR text)
{
    if (!windowTable().find(handle))
        return FALSE;
    // Null is sent as an empty string. The stored title is not touched here; whether it changes is
    // up to the procedure that handles WM_SETTEXT.
    return SendMessageA(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

HWND GetDlgItem(HWND dialog, int controlId)
{
    const Window* window = windowTable().find(dialog);
    if (!window)
        return nullptr;
    // Looks at direct children only, and the topmost one wins when several share an id.
    for (HWND child : window->children)
        if (const Window* control = windowTable().find(child); control && control->controlId == controlId)
            return child;
    return nullptr;
}

int GetDlgCtrlID(HWND handle)
{
    const Window* window = windowTable().find(handle);
    return window && window->isChild() ? static_cast<int>(window->controlId) : 0;
}

HINSTANCE GetModuleHandleA(LPCSTR moduleName)
{
    return moduleName ? nullptr : processInstance;
}

}  // extern "C"

namespace platform {

// Takes the same path as RegisterClassA, but with the flag set that tells the table this is a
// system class.
ATOM registerSystemClass(const WNDCLASSA& windowClass)
{
    return windowTable().addClass(windowClass, true);
}

}  // namespace platform
