#pragma once
// The modal "Additional Options" dialog (template 141) for the function on one axis: its threshold
// ("Cap movement absorption") on a slider of 20 steps of 20, and its sign swap. It works on its own
// members, which change as the user works; the caller copies them in before DoModal and back after it,
// whichever way the dialog was closed.

#include "platform/framework/CButton.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CSliderCtrl.h"

#include <cstdint>

class CAxisOptionsDlg : public CDialog {
public:
    explicit CAxisOptionsDlg(CWnd* parent = nullptr);
    ~CAxisOptionsDlg() override;

    BOOL OnInitDialog() override;

    bool swapSign = false;
    std::uint32_t threshold = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void showThreshold();

    CEdit thresholdText;
    CSliderCtrl thresholdSlider;
    CButton swapSignCheck;
};
