/*
 * Keeps window classes and windows in memory and looks them up by handle, class name or atom. The
 * constructor registers two system classes and creates the desktop window, the root whose list of
 * children holds the top-level windows. Adding or removing a window updates the table, its
 * parent's list and the queue's set of live handles together. The z-order walks start at the
 * desktop window and rely on those lists naming only windows still in the table.
 */
#include "platform/window/DesktopState.h"

#include "platform/desktop/Desktop.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messages.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform::detail {

namespace {
// Nothing is passed on to DefWindowProcA, so a WM_CLOSE sent to the desktop window does not
// destroy it.
LRESULT CALLBACK desktopProcedure(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}
}  // namespace

bool equalsIgnoringCase(const std::string& left, const char* right)
{
    // The lengths must match first: std::equal gets no end for the right side and would read past
    // a shorter string. Null equals nothing, not even an empty string.
    if (right == nullptr || left.size() != std::strlen(right))
        return false;
    return std::equal(left.begin(), left.end(), right, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool isAtom(LPCSTR nameOrAtom)
{
    const auto value = reinterpret_cast<std::uintptr_t>(nameOrAtom);
    return value != 0 && value <= 0xFFFF;
}

WindowTable& WindowTable::instance()
{
    return Desktop::current().windows;
}

WindowTable::WindowTable(MessageQueue& queue) : queue_(queue)
{
    WNDCLASSA desktopClass{};
    desktopClass.lpfnWndProc = desktopProcedure;
    desktopClass.lpszClassName = "#32769";
    addClass(desktopClass, true);
    // Dialogs and message boxes are windows of this class; their owners replace its procedure.
    WNDCLASSA dialogClass{};
    dialogClass.lpfnWndProc = DefWindowProcA;
    dialogClass.lpszClassName = "#32770";
    dialogClass.cbWndExtra = 4 * sizeof(LONG_PTR);
    addClass(dialogClass, true);
    auto desktop = std::make_unique<Window>();
    desktop->windowClass = findClass("#32769");
    desktop->procedure = desktopProcedure;
    desktop->style = WS_VISIBLE;
    desktop->width = 1024;
    desktop->height = 768;
    // The desktop window's own parent is null, so add links it into no list and allWindows leaves
    // it out.
    desktopHandle_ = add(std::move(desktop));
}

Window* WindowTable::find(HWND window)
{
    // toId turns a handle wider than 32 bits into 0, which is below the first id given out, so it
    // finds nothing instead of matching a truncated id.
    const auto found = windows_.find(toId(window));
    return found == windows_.end() ? nullptr : found->second.get();
}

std::shared_ptr<const WindowClass> WindowTable::findClass(LPCSTR nameOrAtom) const
{
    if (nameOrAtom == nullptr)
        return nullptr;
    const bool byAtom = isAtom(nameOrAtom);
    for (const auto& windowClass : classes_) {
        if (byAtom ? windowClass->atom == static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(nameOrAtom))
                   : equalsIgnoringCase(windowClass->name, nameOrAtom))
            return windowClass;
    }
    return nullptr;
}

ATOM WindowTable::addClass(const WNDCLASSA& info, bool system)
{
    // Names are unique regardless of case, system classes included, so findClass can stop at its
    // first match.
    if (info.lpszClassName == nullptr || isAtom(info.lpszClassName) || *info.lpszClassName == '\0' ||
        info.lpfnWndProc == nullptr || findClass(info.lpszClassName))
        return 0;
    const ATOM atom = freeAtom();
    if (atom == 0)
        return 0;
    auto windowClass = std::make_shared<WindowClass>();
    windowClass->name = info.lpszClassName;
    windowClass->info = info;
    // Points at the record's own copy, since the caller's string may not outlive the call.
    windowClass->info.lpszClassName = windowClass->name.c_str();
    // The menu name may point into the caller's memory; it is not kept.
    windowClass->info.lpszMenuName = nullptr;
    windowClass->info.cbWndExtra = std::max(info.cbWndExtra, 0);
    windowClass->atom = atom;
    // The next search starts past this atom, so the atom of a removed class is not reused until
    // the search comes round to it.
    nextAtom_ = atom == lastAtom ? firstAtom : static_cast<ATOM>(atom + 1);
    windowClass->system = system;
    classes_.push_back(windowClass);
    return windowClass->atom;
}

// The atoms of classes that are gone are handed out again, as the system does: a process that keeps
// registering and unregistering classes (every test, every start of the driver link) never runs out.
ATOM WindowTable::freeAtom() const
{
    constexpr unsigned atomCount = lastAtom - firstAtom + 1;
    for (unsigned step = 0; step < atomCount; ++step) {
        // Wraps within the range's 16384 atoms: with nextAtom_ at 0xFFFE, step 1 tries 0xFFFF and
        // step 2 gives (0x3FFE + 2) % 0x4000 = 0, which is 0xC000.
        const auto candidate = static_cast<ATOM>(firstAtom + (nextAtom_ - firstAtom + step) % atomCount);
        const bool taken = std::any_of(classes_.begin(), classes_.end(),
                                       [&](const auto& windowClass) { return windowClass->atom == candidate; });
        if (!taken)
            return candidate;
    }
    return 0;
}

bool WindowTable::classInUse(const WindowClass& windowClass) const
{
    return std::any_of(windows_.begin(), windows_.end(),
                       [&](const auto& entry) { return entry.second->windowClass.get() == &windowClass; });
}

bool WindowTable::removeClass(LPCSTR nameOrAtom)
{
    const auto windowClass = findClass(nameOrAtom);
    if (!windowClass || windowClass->system || classInUse(*windowClass))
        return false;
    std::erase_if(classes_, [&](const auto& candidate) { return candidate == windowClass; });
    return true;
}

HWND WindowTable::add(std::unique_ptr<Window> window)
{
    window->id = nextId_++;
    const HWND handle = toHandle(window->id);
    if (Window* parent = find(window->parent)) {
        // A new top-level window opens on top; children keep their creation order (the tab order).
        if (window->parent == desktopHandle_)
            parent->children.insert(parent->children.begin(), handle);
        else
            parent->children.push_back(handle);
    }
    windows_.emplace(window->id, std::move(window));
    queue_.addLiveWindow(handle);
    return handle;
}

void WindowTable::remove(HWND handle)
{
    Window* window = find(handle);
    if (!window)
        return;
    // Unlinking keeps ownedWindows and the users of allWindows, which dereference what find
    // returns, from meeting a handle without a record. The window's children keep their own
    // records.
    if (Window* parent = find(window->parent))
        std::erase(parent->children, handle);
    if (foreground == handle)
        foreground = nullptr;
    if (focus == handle)
        focus = nullptr;
    queue_.removeLiveWindow(handle);
    windows_.erase(toId(handle));
}

// Goes depth first: with A above B on the desktop and C inside A, the result is A, C, B.
void WindowTable::collect(HWND handle, std::vector<HWND>& out)
{
    out.push_back(handle);
    if (Window* window = find(handle))
        for (HWND child : window->children)
            collect(child, out);
}

std::vector<HWND> WindowTable::allWindows()
{
    std::vector<HWND> out;
    for (HWND topLevel : desktopWindow().children)
        collect(topLevel, out);
    return out;
}

bool WindowTable::anyShownWindowNeedsPaint() const
{
    for (const auto& entry : windows_)
        if (entry.second->needsPaint && (entry.second->style & WS_VISIBLE))
            return true;
    return false;
}

std::vector<HWND> WindowTable::ownedWindows(HWND owner)
{
    std::vector<HWND> out;
    for (HWND topLevel : desktopWindow().children)
        if (find(topLevel)->owner == owner)
            out.push_back(topLevel);
    return out;
}

void WindowTable::continueNumberingAfter(const WindowTable& predecessor)
{
    // Taking the larger number keeps the count from going back: a fresh table at 0x10011 that
    // follows one at 0x10050 goes on from 0x10050.
    nextId_ = std::max(nextId_, predecessor.nextId_);
}

}  // namespace platform::detail
