#pragma once
// A dialog built from a template in the program's resources, run modally (DoModal) or modelessly
// (Create). Its controls are bound in DoDataExchange, which OnInitDialog runs. The command IDOK (the OK
// button, Enter) calls OnOK and IDCANCEL (Escape, the close box, a Cancel button) calls OnCancel; both
// end the dialog, which ends a modal dialog's loop and only hides a modeless dialog.

#include "platform/dialog/Dialog.h"
#include "platform/framework/CWnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    // Destroys the dialog's window if it still exists.
    ~CDialog() override;

    // Runs the dialog modally and returns what EndDialog was given; -1 when the template is missing or
    // the dialog cannot be created. Without a parent, the program's main window owns the dialog.
    virtual INT_PTR DoModal();
    // Creates the dialog modelessly (visible only if the template says so). A window this object still
    // has from an earlier Create is destroyed first, so the object always stands for one window. FALSE
    // when the template is missing or the dialog cannot be created.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();

protected:
    virtual void OnOK();
    virtual void OnCancel();
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

private:
    static INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    HWND ownerWindow() const;
};
