#pragma once
// The modeless About box (template 146) with the maker's logo. Its Ok button ends the dialog and
// destroys the window; Enter, Escape and the close box end it as any modeless dialog, which only hides
// it.

#include "platform/framework/CDialog.h"
#include "ui/CPictureButton.h"

class CAboutBoxDlg : public CDialog {
public:
    explicit CAboutBoxDlg(CWnd* parent = nullptr);
    ~CAboutBoxDlg() override;

    BOOL OnInitDialog() override;

    CPictureButton picture;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
