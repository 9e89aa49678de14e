/*
 * Shows the maker's logo and closes on Ok. The picture member is bound to its control in the data
 * exchange, gets its bitmap during start-up, and other commands and messages go on to CDialog.
 */
#include "ui/CAboutBoxDlg.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/CPaintDC.h"
#include "ui/resources/ResourceIds.h"

CAboutBoxDlg::CAboutBoxDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

CAboutBoxDlg::~CAboutBoxDlg() = default;

void CAboutBoxDlg::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_ABOUT_PICTURE, picture);
}

BOOL CAboutBoxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    picture.setKeyColour(RGB(255, 255, 0));
    picture.setBitmap(IDB_MAKER_LOGO);
    picture.setExtent(350, 150);
    // Comes last, after the key colour, bitmap and extent it works from are set.
    picture.prepareImage();
    return TRUE;
}

BOOL CAboutBoxDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_ABOUT_OK && HIWORD(wParam) == BN_CLICKED) {
        EndDialog(0);
        DestroyWindow();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CAboutBoxDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Constructing the paint DC validates the window; without it WM_PAINT would keep coming back.
    if (message == WM_PAINT) {
        // The box has nothing of its own to draw; its controls paint themselves.
        CPaintDC dc(this);
        *result = 0;
        return TRUE;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, result);
}
