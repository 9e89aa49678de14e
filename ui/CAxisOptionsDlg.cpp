/*
 * Edits the threshold and sign swap of one function on the dialog's own copies. Opening fills the
 * controls from the two members; after that a click on the check box or a release of the thumb
 * writes straight into the member, so closing has nothing left to collect.
 */
#include "ui/CAxisOptionsDlg.h"

#include "platform/framework/CDataExchange.h"
#include "ui/resources/ResourceIds.h"

#include <cstdio>

namespace {
constexpr int sliderMinimum = 1;
constexpr int sliderMaximum = 20;
constexpr std::uint32_t thresholdRange = 400;
}  // namespace

CAxisOptionsDlg::CAxisOptionsDlg(CWnd* parent) : CDialog(IDD_AXIS_OPTIONS, parent) {}

CAxisOptionsDlg::~CAxisOptionsDlg() = default;

void CAxisOptionsDlg::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_THRESHOLD_TEXT, thresholdText);
    DDX_Control(exchange, IDC_THRESHOLD_SLIDER, thresholdSlider);
    DDX_Control(exchange, IDC_SWAP_SIGN, swapSignCheck);
}

BOOL CAxisOptionsDlg::OnInitDialog()
{
    // Must run first: it performs the data exchange that attaches the controls used below.
    CDialog::OnInitDialog();
    swapSignCheck.SetCheck(swapSign ? BST_CHECKED : BST_UNCHECKED);
    thresholdSlider.SetRange(sliderMinimum, sliderMaximum, FALSE);
    // Unsigned on purpose: the slider shows t / 20 rounded down and clamps it into its range.
    thresholdSlider.SetPos(static_cast<int>(threshold * static_cast<std::uint32_t>(sliderMaximum) / thresholdRange));
    showThreshold();
    return TRUE;
}

void CAxisOptionsDlg::showThreshold()
{
    char text[16];
    // Prints the stored threshold, not the slider's step: 130 puts the slider at 130 * 20 / 400 =
    // 6, yet the text reads 130 until a release at 6 makes it 120.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(threshold));
    thresholdText.SetWindowText(text);
}

BOOL CAxisOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_SWAP_SIGN && HIWORD(wParam) == BN_CLICKED) {
        swapSign = swapSignCheck.GetCheck() == BST_CHECKED;
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CAxisOptionsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->idFrom != IDC_THRESHOLD_SLIDER || header->code != NM_RELEASEDCAPTURE)
        return CDialog::OnNotify(wParam, lParam, result);
    // Only a release of the thumb counts: keyboard moves leave the threshold as it was.
    threshold = static_cast<std::uint32_t>(thresholdSlider.GetPos()) * thresholdRange / sliderMaximum;
    showThreshold();
    *result = 0;
    return TRUE;
}
