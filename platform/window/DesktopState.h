#pragma once
// The window system's own records: classes, windows, the front window and the keyboard focus.
// Internal to the platform layer; the program sees only handles.
//
// Only the user-interface thread touches these records. The one exception is the question "does this
// handle name a window?" that PostMessageA asks from any thread; the set of live handles that answers it
// is kept under the queue's lock (see MessageQueue.h).

#include "platform/window/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::controls {
struct ControlState;
}

namespace platform::detail {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    WNDCLASSA info{};  // lpszClassName points at `name`
    bool system = false;
};

struct Window {
    std::uint32_t id = 0;
    std::shared_ptr<const WindowClass> windowClass;
    WNDPROC procedure = nullptr;
    std::string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;       // the desktop window for top-level windows
    HWND owner = nullptr;        // top-level windows only
    std::vector<HWND> children;  // topmost first
    LONG_PTR controlId = 0;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    HMENU menu = nullptr;
    HFONT font = nullptr;  // what WM_SETFONT gave; null: the window's own default
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<unsigned char> extraBytes;
    bool needsPaint = false;
    RECT updateArea{};
    std::uint64_t invalidations = 0;  // counts InvalidateRect calls, to tell whether a paint was answered
    bool destroying = false;
    // Made by another application than the program (see OtherApplicationScope.h).
    bool ofOtherApplication = false;
    // A common control's state. The record owns it, so a window that resetDesktop drops without any
    // message takes its state along instead of leaking it.
    std::shared_ptr<controls::ControlState> controlState;

    bool isChild() const { return (style & WS_CHILD) != 0; }
    RECT clientRect() const { return RECT{0, 0, width, height}; }
};

inline HWND toHandle(std::uint32_t id)
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id));
}
inline std::uint32_t toId(HWND window)
{
    const auto value = reinterpret_cast<std::uintptr_t>(window);
    return value > UINT32_MAX ? 0 : static_cast<std::uint32_t>(value);
}

class MessageQueue;

class WindowTable {
public:
    static WindowTable& instance();
    // A table with the desktop window and the system dialog class; it tells `queue` which handles
    // are live.
    explicit WindowTable(MessageQueue& queue);
    WindowTable(const WindowTable&) = delete;
    WindowTable& operator=(const WindowTable&) = delete;

    Window* find(HWND window);
    HWND desktop() const { return desktopHandle_; }
    Window& desktopWindow() { return *find(desktopHandle_); }

    std::shared_ptr<const WindowClass> findClass(LPCSTR nameOrAtom) const;
    ATOM addClass(const WNDCLASSA& info, bool system);
    bool removeClass(LPCSTR nameOrAtom);
    bool classInUse(const WindowClass& windowClass) const;

    // Adds the window to the table and links it into its parent's list of children.
    HWND add(std::unique_ptr<Window> window);
    // Unlinks the window from its parent and forgets it. Messages are the caller's business.
    void remove(HWND window);

    // Every window in z-order, each parent before its children.
    std::vector<HWND> allWindows();
    // Whether any window that has the visible style itself waits for WM_PAINT. False means no window
    // can be painted now; true says nothing about its parents' visibility.
    bool anyShownWindowNeedsPaint() const;
    // Top-level windows owned by `owner`.
    std::vector<HWND> ownedWindows(HWND owner);

    HWND foreground = nullptr;
    HWND focus = nullptr;

    // Goes on numbering windows after the last one `predecessor` made, so that a handle kept from
    // before a reset never names a window made after it.
    void continueNumberingAfter(const WindowTable& predecessor);

private:
    void collect(HWND window, std::vector<HWND>& out);

    std::unordered_map<std::uint32_t, std::unique_ptr<Window>> windows_;
    std::vector<std::shared_ptr<WindowClass>> classes_;
    std::uint32_t nextId_ = 0x00010010;
    static constexpr ATOM firstAtom = 0xC000;
    static constexpr ATOM lastAtom = 0xFFFF;
    // The first atom from nextAtom_ on that no class holds; 0 when every atom is taken.
    ATOM freeAtom() const;

    ATOM nextAtom_ = firstAtom;  // where the search for the next class's atom starts
    HWND desktopHandle_ = nullptr;
    MessageQueue& queue_;
};

// The current desktop's table of windows.
inline WindowTable& windowTable()
{
    return WindowTable::instance();
}

// Case-insensitive comparison, as window classes and titles are matched.
bool equalsIgnoringCase(const std::string& left, const char* right);
// A class argument may be an atom in the low 16 bits of a pointer.
bool isAtom(LPCSTR nameOrAtom);

}  // namespace platform::detail
