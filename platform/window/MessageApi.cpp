#include "platform/window/Messages.h"

#include "platform/controls/Controls.h"
#include "platform/desktop/Desktop.h"
#include "platform/input/IdleWork.h"
#include "platform/input/Keyboard.h"
#include "platform/time/DesktopClock.h"
#include "platform/time/TimerTable.h"
#include "platform/window/DesktopState.h"
#include "platform/window/ForeignWindows.h"
#include "platform/window/Invalidation.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowOps.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

using platform::detail::MessageFilter;
using platform::detail::MessageQueue;
using platform::detail::Window;
using platform::detail::WindowTable;

namespace {

DWORD tickCount()
{
    return static_cast<DWORD>(platform::detail::DesktopClock::instance().now());
}

std::optional<MSG> paintMessage(const MessageFilter& filter)
{
    if (!filter.acceptsId(WM_PAINT))
        return std::nullopt;
    auto& table = WindowTable::instance();
    // Every loop that runs dry asks; mostly no shown window waits for paint, and that is cheaper to
    // learn than the list of windows in z-order.
    if (!table.anyShownWindowNeedsPaint())
        return std::nullopt;
    for (HWND handle : table.allWindows()) {
        const Window* window = table.find(handle);
        if (window->needsPaint && filter.acceptsWindow(handle) && platform::detail::isVisible(handle))
            return MSG{handle, WM_PAINT, 0, 0, tickCount(), {}};
    }
    return std::nullopt;
}

std::optional<MSG> timerMessage(const MessageFilter& filter, bool remove)
{
    if (!filter.acceptsId(WM_TIMER))
        return std::nullopt;
    const std::uint64_t now = platform::detail::DesktopClock::instance().now();
    auto* timer = platform::detail::TimerTable::instance().firstDue(
        now, [&](const platform::detail::Timer& candidate) { return filter.acceptsWindow(candidate.window); });
    if (!timer)
        return std::nullopt;
    const MSG msg{timer->window,           WM_TIMER, timer->id, reinterpret_cast<LPARAM>(timer->procedure),
                  static_cast<DWORD>(now), {}};
    // One message covers every period that went by; the next one is a full period from now.
    if (remove)
        timer->due = now + timer->period;
    return msg;
}

LRESULT copyText(const std::string& text, WPARAM size, LPARAM buffer)
{
    auto* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    const auto copied = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(out, text.data(), copied);
    out[copied] = '\0';
    return static_cast<LRESULT>(copied);
}

// A timer procedure is called only while its timer runs, so a posted WM_TIMER cannot make us jump to
// an address someone put in lParam.
bool isRunningTimerProcedure(const MSG& msg)
{
    return platform::detail::TimerTable::instance().isRunning(msg.hwnd, msg.wParam,
                                                              reinterpret_cast<TIMERPROC>(msg.lParam));
}

// System messages whose parameters point into the sender's memory can only be sent: posted, anyone
// could hand a window procedure an address to read or write, and it would be read after the sender's
// memory may be gone.
bool carriesPointer(UINT message)
{
    switch (message) {
    case WM_CREATE:
    case WM_NCCREATE:
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_NOTIFY:
    case WM_INITDIALOG:
    case CB_ADDSTRING:
    case CB_GETLBTEXT:
        return true;
    default:
        return false;
    }
}

// Keys pressed on a foreign desktop while a message is handled are all released when its outermost
// dispatch ends, however the handler ended (returned, threw, or failed a guarded call).
class OutermostDispatch {
public:
    OutermostDispatch() { ++platform::detail::Desktop::current().dispatchDepth; }
    ~OutermostDispatch()
    {
        int& depth = platform::detail::Desktop::current().dispatchDepth;
        // A desktop rebuilt during the dispatch starts at zero.
        if (depth > 0 && --depth != 0)
            return;
        if (platform::ForeignWindows* source = platform::foreignWindows())
            source->releaseHeldKeys();
    }
    OutermostDispatch(const OutermostDispatch&) = delete;
    OutermostDispatch& operator=(const OutermostDispatch&) = delete;
};

}  // namespace

extern "C" {

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (carriesPointer(message))
        return FALSE;
    if (platform::isForeignHandle(window)) {
        platform::ForeignWindows* source = platform::foreignWindows();
        return source && source->post(window, message, wParam, lParam) == platform::ForeignWindows::Delivery::Delivered
                   ? TRUE
                   : FALSE;
    }
    // Any thread may post: the shared parts stay alive while this call uses them, whatever the
    // user-interface thread does to the desktop meanwhile.
    const auto shared = platform::detail::Desktop::sharedWithThreads();
    const MSG msg{window, message, wParam, lParam, static_cast<DWORD>(shared->clock.now()), {}};
    return shared->queue.post(msg) ? TRUE : FALSE;
}

LRESULT SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Window* window = WindowTable::instance().find(handle);
    if (!window || !window->procedure)
        return 0;
    if (message == WM_PAINT)
        return platform::detail::sendPaint(handle);
    return window->procedure(handle, message, wParam, lParam);
}

BOOL PeekMessageA(MSG* msg, HWND window, UINT minId, UINT maxId, UINT removeFlags)
{
    if (!msg)
        return FALSE;
    const MessageFilter filter{window, minId, maxId};
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    std::optional<MSG> found = MessageQueue::instance().find(filter, remove);
    if (!found && filter.acceptsId(WM_QUIT)) {
        if (auto exitCode = MessageQueue::instance().findQuit(remove))
            found = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(*exitCode), 0, tickCount(), {}};
    }
    if (!found)
        found = paintMessage(filter);
    if (!found)
        found = timerMessage(filter, remove);
    if (!found)
        return FALSE;
    *msg = *found;
    return TRUE;
}

BOOL GetMessageA(MSG* msg, HWND window, UINT minId, UINT maxId)
{
    if (!msg)
        return -1;
    for (;;) {
        const std::uint64_t seen = MessageQueue::instance().generation();
        if (PeekMessageA(msg, window, minId, maxId, PM_REMOVE))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        if (platform::detail::doIdleWork())
            continue;
        platform::detail::waitForWork(seen, "The message loop");
    }
}

void PostQuitMessage(int exitCode)
{
    MessageQueue::instance().postQuit(exitCode);
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    UINT character = MapVirtualKeyA(static_cast<UINT>(msg->wParam), MAPVK_VK_TO_CHAR);
    if (character == 0)
        return FALSE;
    // Without a modelled Shift state, letters type in lower case.
    character = static_cast<UINT>(std::tolower(static_cast<int>(character)));
    const UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    return PostMessageA(msg->hwnd, charMessage, character, msg->lParam);
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        if (!isRunningTimerProcedure(*msg))
            return 0;
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, tickCount());
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    const OutermostDispatch scope;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = WindowTable::instance().find(handle);
    if (!window)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_SETTEXT:
        window->title = lParam ? reinterpret_cast<const char*>(lParam) : "";
        return TRUE;
    case WM_GETTEXT:
        return copyText(window->title, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(window->title.size());
    // Every window keeps the font it is told to write with: the dialog manager gives each control the
    // dialog's font, and whoever paints the control asks for it back.
    case WM_SETFONT:
        window->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam) != 0)
            InvalidateRect(handle, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(window->font);
    case WM_PAINT:
        platform::detail::validate(*window);
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessageA(handle, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(handle, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(handle, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(handle, SW_RESTORE);
            break;
        default:
            break;
        }
        return 0;
    default:
        return 0;
    }
}

UINT RegisterWindowMessageA(LPCSTR name)
{
    return platform::detail::Desktop::sharedWithThreads()->registeredMessages->idOf(name);
}

}  // extern "C"

namespace platform {

void pumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Whoever runs the outermost loop is the one to see the quit request.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace platform
