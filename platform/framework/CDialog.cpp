/*
 * Runs a template dialog and ties its window to a CDialog object. DoModal and Create pass `this`
 * as the initialisation parameter; dialogProcedure gets it back with WM_INITDIALOG, subclasses the
 * window and hands the message to WindowProc, so that OnWndMsg can call OnInitDialog. Later
 * commands arrive through the subclassed window and reach OnOK or OnCancel.
 */
#include "platform/framework/CDialog.h"

#include "platform/controls/Controls.h"
#include "platform/framework/CWinApp.h"
#include "platform/resources/Resources.h"

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

// Overrides in derived classes no longer run at this point; messages sent during the destruction
// meet CDialog's own versions.
CDialog::~CDialog()
{
    if (m_hWnd && IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

HWND CDialog::ownerWindow() const
{
    // A given parent that has no window yields null, not the main window.
    if (m_pParentWnd)
        return m_pParentWnd->m_hWnd;
    CWnd* mainWindow = AfxGetMainWnd();
    // The main window may be this very dialog, which cannot own itself.
    return mainWindow && mainWindow != this ? mainWindow->m_hWnd : nullptr;
}

INT_PTR CDialog::DoModal()
{
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_nIDTemplate), ownerWindow(),
                           &CDialog::dialogProcedure, reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (m_hWnd && IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    // Both are stored before the creation call, because ownerWindow reads m_pParentWnd.
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    return CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), ownerWindow(),
                              &CDialog::dialogProcedure, reinterpret_cast<LPARAM>(this))
               ? TRUE
               : FALSE;
}

void CDialog::EndDialog(int result)
{
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // The controls are read before the dialog ends, while they still hold the user's input.
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // OnInitDialog's value becomes the message result: TRUE lets the dialog manager set the
    // initial focus, FALSE says the dialog has set it itself.
    if (message == WM_INITDIALOG) {
        *result = OnInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // BN_CLICKED is 0, the same code a menu command carries, so commands for IDOK and IDCANCEL
    // that come from no button click, such as Enter and Escape, pass this test too.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOK();
            return TRUE;
        case IDCANCEL:
            OnCancel();
            return TRUE;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

// The dialog manager's procedure for every CDialog: it binds the object to its window when the dialog
// initialises; from then on the messages reach the object through the subclassed window procedure,
// and this procedure leaves everything to the default handling.
INT_PTR CALLBACK CDialog::dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* self = reinterpret_cast<CDialog*>(lParam);
    if (!self || !self->SubclassWindow(dialog))
        return FALSE;
    return self->WindowProc(message, wParam, lParam);
}
