#pragma once
// The framework's window object. A CWnd is bound to a window either by creating it (dialogs) or by
// subclassing an existing one (controls, through DDX_Control or SubclassDlgItem); from then on every
// message of that window reaches WindowProc first.
//
// Message handling is one dispatch switch per class: WindowProc calls OnWndMsg, which each class
// overrides with a switch over the messages it handles, calling typed handlers (OnInitDialog, OnTimer,
// DrawItem...) and passing everything else to its base class. What nobody handles goes to
// DefWindowProc: the window's own procedure for a subclassed window, else the platform's default.
// Owner-draw requests (WM_DRAWITEM) are reflected to the control's own CWnd (OnChildNotify).
//
// When the window is destroyed (WM_NCDESTROY) the CWnd lets go of it and calls PostNcDestroy. A CWnd
// destroyed before its window lets go of it, and the window goes on with its own procedure.

#include "platform/Types.h"
#include "platform/dialog/MessageBox.h"
#include "platform/time/Timer.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <string>

class CDataExchange;
class CMenu;

#define HELP_CONTEXT 0x0001
#define HELP_FORCEFILE 0x0009

class CWnd {
public:
    CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The CWnd bound to a window, or null.
    static CWnd* FromHandlePermanent(HWND window);
    // The bound CWnd, or else a temporary one that lives as long as the window (null for no window).
    static CWnd* FromHandle(HWND window);

    // Binds this object to a window without taking its messages. FALSE when this object is bound
    // already, the window does not exist or another CWnd is bound to it.
    BOOL Attach(HWND window);
    // Lets go of the window, giving it its own procedure back if we took its messages; the window.
    HWND Detach();
    // Binds and takes the window's messages. FALSE as for Attach.
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT controlId, CWnd* parent);

    CWnd* GetDlgItem(int controlId) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL DestroyWindow();
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void UpdateWindow();
    void GetClientRect(RECT* rect) const;
    void SetWindowText(LPCSTR text);
    std::string GetWindowText() const;
    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds, TIMERPROC procedure = nullptr);
    BOOL KillTimer(UINT_PTR id);
    int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    HICON SetIcon(HICON icon, BOOL bigIcon);
    // Attaches the menu to the window; the caller still holds the CMenu (Detach it to give it away).
    BOOL SetMenu(CMenu* menu);
    // Runs DoDataExchange: with `saveAndValidate` from the controls into the members, else the other way.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void WinHelp(ULONG_PTR data, UINT command = HELP_CONTEXT);

protected:
    // The dispatch switch; TRUE when the message was handled, with its result in *result.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND (control id and notification code in wParam); TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY; TRUE when handled, with the notification's result in *result.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A message the parent reflects to this control (WM_DRAWITEM); TRUE when handled.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void DoDataExchange(CDataExchange* exchange);
    // Called once the window is gone; the object may delete itself here.
    virtual void PostNcDestroy();

    // Default handling for the message being handled: what a handler calls to keep the usual behaviour.
    LRESULT Default();
    void OnTimer(UINT_PTR id);
    void OnPaint();

private:
    struct CurrentMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };

    static LRESULT CALLBACK frameworkProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void onNcDestroy();

    WNDPROC ownProcedure_ = nullptr;  // the window's procedure before we subclassed it
    CurrentMessage current_{};
};
