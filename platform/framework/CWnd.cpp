/*
 * Binds CWnd objects to window handles and routes window messages to them. The current Desktop
 * holds two maps: permanent for objects that were attached, temporary for wrappers that FromHandle
 * makes on demand. A subclassed window calls frameworkProcedure, which looks up the object and
 * enters WindowProc; OnWndMsg gets the first chance and DefWindowProc the rest. Binding ends in
 * Detach, reached from the destructor or from WM_NCDESTROY. Most other methods pass the handle to
 * the platform call of the same name.
 */
#include "platform/framework/CWnd.h"

#include "platform/controls/Controls.h"
#include "platform/desktop/Desktop.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CMenu.h"
#include "platform/menu/Menu.h"
#include "platform/window/Invalidation.h"

#include <map>
#include <memory>
#include <vector>

namespace {

platform::detail::HandleMaps& handleMaps()
{
    return platform::detail::Desktop::current().handleMaps;
}

// Deletes the wrappers whose window is gone. It runs only when FromHandle is about to look up or
// make a wrapper, so dead entries may stay in the map until then.
void forgetTemporariesOfDestroyedWindows()
{
    auto& temporary = handleMaps().temporary;
    for (auto it = temporary.begin(); it != temporary.end();) {
        if (IsWindow(it->first)) {
            ++it;
        } else {
            // Clearing the handle first makes the wrapper's destructor, which calls Detach, skip
            // its work on the dead window.
            it->second->m_hWnd = nullptr;
            it = temporary.erase(it);
        }
    }
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    auto& permanent = handleMaps().permanent;
    auto found = permanent.find(window);
    return found == permanent.end() ? nullptr : found->second;
}

// The map owns a temporary wrapper, so callers must neither delete it nor keep the pointer beyond
// the window's life.
CWnd* CWnd::FromHandle(HWND window)
{
    if (!IsWindow(window))
        return nullptr;
    if (CWnd* bound = FromHandlePermanent(window))
        return bound;
    forgetTemporariesOfDestroyedWindows();
    auto& temporary = handleMaps().temporary[window];
    if (!temporary) {
        temporary = std::make_unique<CWnd>();
        temporary->m_hWnd = window;
    }
    return temporary.get();
}

BOOL CWnd::Attach(HWND window)
{
    // Only the permanent map counts as a binding: a window that already has a temporary wrapper
    // can still be attached, and FromHandle then returns the attached object.
    if (m_hWnd || !IsWindow(window) || FromHandlePermanent(window))
        return FALSE;
    m_hWnd = window;
    handleMaps().permanent[window] = this;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND window = m_hWnd;
    // A window keeps working after we let go of it: it gets its own procedure back.
    if (ownProcedure_ && IsWindow(window))
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ownProcedure_));
    if (window) {
        // Temporary wrappers hold a handle without being in this map, so the entry is erased only
        // if it points to this object.
        auto& permanent = handleMaps().permanent;
        auto found = permanent.find(window);
        if (found != permanent.end() && found->second == this)
            permanent.erase(found);
    }
    m_hWnd = nullptr;
    ownProcedure_ = nullptr;
    return window;
}

// Attach comes before the procedure is swapped, so frameworkProcedure finds this object from the
// first message on. The procedure that was replaced is kept for DefWindowProc and for Detach to
// restore.
BOOL CWnd::SubclassWindow(HWND window)
{
    if (!Attach(window))
        return FALSE;
    ownProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::frameworkProcedure)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT controlId, CWnd* parent)
{
    // A control id that does not exist yields a null handle, which Attach refuses, so the result
    // is FALSE.
    return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(controlId))) : FALSE;
}

CWnd* CWnd::GetDlgItem(int controlId) const
{
    return FromHandle(::GetDlgItem(m_hWnd, controlId));
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

BOOL CWnd::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

void CWnd::Invalidate(BOOL erase)
{
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase)
{
    ::InvalidateRect(m_hWnd, rect, erase);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

void CWnd::GetClientRect(RECT* rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::SetWindowText(LPCSTR text)
{
    ::SetWindowTextA(m_hWnd, text);
}

std::string CWnd::GetWindowText() const
{
    // The extra byte is for the terminator, so even an empty text has a valid buffer. The string
    // is built from the count actually copied, which may be smaller than the length asked for
    // first.
    const int length = ::GetWindowTextLengthA(m_hWnd);
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(m_hWnd, buffer.data(), length + 1);
    return std::string(buffer.data(), static_cast<std::size_t>(copied));
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT milliseconds, TIMERPROC procedure)
{
    return ::SetTimer(m_hWnd, id, milliseconds, procedure);
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return ::KillTimer(m_hWnd, id);
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type)
{
    return ::MessageBoxA(m_hWnd, text, caption, type);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, WM_SETICON, bigIcon ? 1 : 0, reinterpret_cast<LPARAM>(icon)));
}

BOOL CWnd::SetMenu(CMenu* menu)
{
    return ::SetMenu(m_hWnd, menu ? menu->GetSafeHmenu() : nullptr);
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handlers may send messages to their own window; each keeps its own "current message".
    const CurrentMessage outer = current_;
    // Default replays this record. Without saving and restoring it, a nested message would leave
    // the outer handler replaying the wrong one.
    current_ = {message, wParam, lParam};
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    // After WM_NCDESTROY the object may have deleted itself in PostNcDestroy.
    if (message != WM_NCDESTROY)
        current_ = outer;
    return result;
}

void CWnd::WinHelp(ULONG_PTR, UINT) {}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 0;
        return TRUE;
    case WM_NOTIFY:
        return OnNotify(wParam, lParam, result);
    // The request arrives at the parent, but the control draws itself. Only attached controls
    // qualify, since a temporary wrapper is a plain CWnd with no drawing of its own.
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        CWnd* control = item ? FromHandlePermanent(item->hwndItem) : nullptr;
        if (!control || !control->OnChildNotify(message, wParam, lParam, result))
            return FALSE;
        *result = TRUE;
        return TRUE;
    }
    // Reported as handled because onNcDestroy has already run the default handling. This object
    // may be deleted by the time it returns, so only the caller's result is written afterwards.
    case WM_NCDESTROY:
        onNcDestroy();
        *result = 0;
        return TRUE;
    }
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ownProcedure_)
        return ::CallWindowProcA(ownProcedure_, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM, LPARAM)
{
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::PostNcDestroy() {}

// Uses the parameters the message arrived with, so values a handler has changed locally have no
// effect here.
LRESULT CWnd::Default()
{
    return DefWindowProc(current_.message, current_.wParam, current_.lParam);
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

void CWnd::OnPaint()
{
    Default();
}

// The order matters: Default needs the handle and the saved procedure, Detach clears both, and
// PostNcDestroy comes last because it may delete the object.
void CWnd::onNcDestroy()
{
    // The window's own procedure still has to see its last message.
    Default();
    Detach();
    PostNcDestroy();
}

LRESULT CALLBACK CWnd::frameworkProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The lookup is repeated for each message, so a window whose object has let go falls through
    // to the platform's default handling.
    if (CWnd* bound = FromHandlePermanent(window))
        return bound->WindowProc(message, wParam, lParam);
    return ::DefWindowProcA(window, message, wParam, lParam);
}
