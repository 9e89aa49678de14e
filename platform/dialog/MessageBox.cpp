/*
 * Shows a message box as a real window, blocks in a nested modal loop until it is answered, and
 * keeps a log of boxes for observers and queries. MessageBoxA creates the window, disables the
 * owner, registers the box with the board and runs the loop; a scope object undoes this on every
 * way out. The board holds two lists: open boxes with a pointer to their loop, through which an
 * answer arrives, and logged boxes found by number. It belongs to the current desktop.
 */
#include "platform/dialog/MessageBox.h"

#include "platform/desktop/Desktop.h"
#include "platform/dialog/MessageBoxBoard.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <algorithm>

using platform::detail::MessageBoxBoard;

namespace {

constexpr const char* dialogClassName = "#32770";

// The close box answers as Escape would: Cancel where there is one, OK on a box with OK alone.
int closeBoxAnswer(UINT type)
{
    if (platform::messageBoxAccepts(type, IDCANCEL))
        return IDCANCEL;
    if ((type & MB_TYPEMASK) == MB_OK)
        return IDOK;
    // Yes/No and Abort/Retry/Ignore have no answer that closing could stand for. The 0 makes the
    // window procedure ignore the close, so the box stays.
    return 0;
}

LRESULT CALLBACK messageBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        // Ending the loop is all that happens here. Returning 0 without DefWindowProcA keeps the
        // window alive, because destroying it is the job of BoxScope.
        if (const auto* box = MessageBoxBoard::instance().find(window))
            if (const int answer = closeBoxAnswer(box->type))
                box->loop->done(answer);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Undoes what opening a box did, however the box's loop ends.
struct BoxScope {
    HWND box;
    HWND owner;
    HWND previousFront;
    // Taken before the owner is disabled. An owner that was already disabled, say by an outer
    // modal dialog, must stay so when this box closes.
    bool ownerWasEnabled;

    ~BoxScope()
    {
        // The board forgets the box first, so lookups no longer return a window about to be
        // destroyed. The previous front window comes last, once the owner takes input again, and
        // is checked because it may have been destroyed while the loop ran.
        MessageBoxBoard::instance().closed(box);
        DestroyWindow(box);
        if (owner && ownerWasEnabled)
            EnableWindow(owner, TRUE);
        if (previousFront && IsWindow(previousFront))
            SetForegroundWindow(previousFront);
    }
};

}  // namespace

extern "C" int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    if (owner && !IsWindow(owner))
        return 0;
    // The owner may be a child control; disabling its top-level window blocks the whole window
    // rather than that one control.
    const HWND ownerRoot = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    const HWND previousFront = GetForegroundWindow();
    const char* shownCaption = caption ? caption : "Error";
    const HWND box =
        CreateWindowExA(WS_EX_DLGMODALFRAME, dialogClassName, shownCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU, 312,
                        284, 400, 200, ownerRoot, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!box)
        return 0;
    // The class is shared with dialogs, so the box gets its own procedure before it is shown;
    // otherwise a close would go to the class's handling.
    SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(messageBoxProcedure));

    // Must be declared before the scope object. Locals are destroyed in reverse order, so the
    // board drops its pointer to the loop while the loop still exists.
    platform::ModalLoop loop(box);
    // A box is modal to its owner: the owner takes no input until the box is answered.
    BoxScope scope{box, ownerRoot, previousFront, ownerRoot && IsWindowEnabled(ownerRoot)};
    if (scope.ownerWasEnabled)
        EnableWindow(ownerRoot, FALSE);
    const std::uint64_t logNumber = MessageBoxBoard::instance().opened(
        platform::MessageBoxRecord{text ? text : "", shownCaption, type, owner, box, 0}, loop);
    ShowWindow(box, SW_SHOW);

    // A box that went away unanswered (its owner was destroyed, the program is quitting) gives 0.
    const int answer = std::max(loop.exec(), 0);
    // The box is still on the open list here, so an observer told of the answer can still find it
    // as the topmost box.
    MessageBoxBoard::instance().answered(logNumber, answer);
    return answer;
}

namespace platform {

bool messageBoxAccepts(UINT type, int answer)
{
    // The mask strips icon and other flags, so MB_YESNO | MB_ICONWARNING is judged as MB_YESNO. An
    // unknown button set accepts no answer.
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return answer == IDOK;
    case MB_OKCANCEL:
        return answer == IDOK || answer == IDCANCEL;
    case MB_ABORTRETRYIGNORE:
        return answer == IDABORT || answer == IDRETRY || answer == IDIGNORE;
    case MB_YESNOCANCEL:
        return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO:
        return answer == IDYES || answer == IDNO;
    case MB_RETRYCANCEL:
        return answer == IDRETRY || answer == IDCANCEL;
    default:
        return false;
    }
}

std::vector<MessageBoxRecord> messageBoxLog()
{
    return MessageBoxBoard::instance().log();
}

void onMessageBox(std::function<void(const MessageBoxRecord&)> observer)
{
    MessageBoxBoard::instance().setObserver(std::move(observer));
}

HWND topmostMessageBox()
{
    const auto* box = MessageBoxBoard::instance().topmost();
    return box ? box->window : nullptr;
}

}  // namespace platform

namespace platform::detail {

MessageBoxBoard& MessageBoxBoard::instance()
{
    return Desktop::current().messageBoxes;
}

std::uint64_t MessageBoxBoard::opened(const MessageBoxRecord& record, ModalLoop& loop)
{
    // Listed as open before the log is trimmed: the search below takes a box that is not open as
    // closed and could otherwise drop the new entry. If every logged box is open, nothing is
    // removed and the log exceeds its limit for a while.
    open_.push_back(OpenBox{record.window, record.type, &loop});
    const std::uint64_t number = boxesShown_++;
    log_.push_back({number, record});
    if (log_.size() > boxesKept) {
        // The oldest box that is closed goes; open boxes are few (each is a nested loop).
        const auto oldestClosed = std::find_if(
            log_.begin(), log_.end(), [this](const LoggedBox& box) { return find(box.record.window) == nullptr; });
        if (oldestClosed != log_.end())
            log_.erase(oldestClosed);
    }
    tell(record);
    return number;
}

void MessageBoxBoard::answered(std::uint64_t number, int answer)
{
    // Searched by number because trimming shifts positions, and from the newest end, where a
    // recent box is found soonest. If the entry is gone, no answer is stored and the observer is
    // not called.
    const auto box =
        std::find_if(log_.rbegin(), log_.rend(), [number](const LoggedBox& each) { return each.number == number; });
    if (box == log_.rend())
        return;
    box->record.answer = answer;
    tell(box->record);
}

std::vector<MessageBoxRecord> MessageBoxBoard::log() const
{
    std::vector<MessageBoxRecord> records;
    records.reserve(log_.size());
    for (const LoggedBox& box : log_)
        records.push_back(box.record);
    return records;
}

void MessageBoxBoard::closed(HWND window)
{
    std::erase_if(open_, [window](const OpenBox& box) { return box.window == window; });
}

const MessageBoxBoard::OpenBox* MessageBoxBoard::topmost() const
{
    // The pointer leads into the vector, so it is good only until a box is opened or closed; use
    // it at once and do not keep it.
    return open_.empty() ? nullptr : &open_.back();
}

const MessageBoxBoard::OpenBox* MessageBoxBoard::find(HWND window) const
{
    const auto found =
        std::find_if(open_.begin(), open_.end(), [window](const OpenBox& box) { return box.window == window; });
    return found == open_.end() ? nullptr : &*found;
}

void MessageBoxBoard::tell(const MessageBoxRecord& record) const
{
    if (observer_)
        observer_(record);
}

}  // namespace platform::detail
