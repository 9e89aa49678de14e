/*
 * Gives the desktop script handles to the program's dialogs and controls, and news of the lit
 * axis. The main dialog is looked up afresh on each request, so the object can exist before the
 * program starts. Without a running dialog the answers are null handles or -1.
 */
#include "launch/ScriptedOrbidesk.h"

#include "platform/framework/CWinApp.h"
#include "platform/window/Window.h"
#include "ui/CPelvaneOfficeDlg.h"
#include "ui/resources/ResourceIds.h"

namespace {

// These four tables share one order, X, Y, Z, A, B, C, and are indexed by axis number: axis 3
// gives the A control in each.
constexpr int functionLists[] = {IDC_FUNCTIONS_X, IDC_FUNCTIONS_Y, IDC_FUNCTIONS_Z,
                                 IDC_FUNCTIONS_A, IDC_FUNCTIONS_B, IDC_FUNCTIONS_C};
constexpr int rateSliders[] = {IDC_RATE_X, IDC_RATE_Y, IDC_RATE_Z, IDC_RATE_A, IDC_RATE_B, IDC_RATE_C};
constexpr int rateTexts[] = {IDC_PERCENT_X, IDC_PERCENT_Y, IDC_PERCENT_Z, IDC_PERCENT_A, IDC_PERCENT_B, IDC_PERCENT_C};
constexpr int optionsButtons[] = {IDC_OPTIONS_X, IDC_OPTIONS_Y, IDC_OPTIONS_Z,
                                  IDC_OPTIONS_A, IDC_OPTIONS_B, IDC_OPTIONS_C};

}  // namespace

CPelvaneOfficeDlg* ScriptedOrbidesk::dialog() const
{
    // The cast gives null when there is no main window and when it is of another class.
    return dynamic_cast<CPelvaneOfficeDlg*>(AfxGetMainWnd());
}

HWND ScriptedOrbidesk::mainDialog() const
{
    const CPelvaneOfficeDlg* running = dialog();
    // The dialog object can exist without a live window, so the handle is checked as well.
    return running != nullptr && IsWindow(running->m_hWnd) ? running->m_hWnd : nullptr;
}

HWND ScriptedOrbidesk::applicationList() const
{
    return GetDlgItem(mainDialog(), IDC_APPLICATION_LIST);
}

HWND ScriptedOrbidesk::axisControl(int axis, const int (&ids)[axisCount]) const
{
    // Axes 0 to 5 are valid; -1 or 6 gives null instead of reading outside the table.
    if (axis < 0 || axis >= axisCount)
        return nullptr;
    return GetDlgItem(mainDialog(), ids[axis]);
}

HWND ScriptedOrbidesk::functionList(int axis) const
{
    return axisControl(axis, functionLists);
}
HWND ScriptedOrbidesk::rateSlider(int axis) const
{
    return axisControl(axis, rateSliders);
}
HWND ScriptedOrbidesk::rateText(int axis) const
{
    return axisControl(axis, rateTexts);
}
HWND ScriptedOrbidesk::optionsButton(int axis) const
{
    return axisControl(axis, optionsButtons);
}

HWND ScriptedOrbidesk::thresholdSlider(HWND optionsDialog) const
{
    return GetDlgItem(optionsDialog, IDC_THRESHOLD_SLIDER);
}

HWND ScriptedOrbidesk::swapCheckBox(HWND optionsDialog) const
{
    return GetDlgItem(optionsDialog, IDC_SWAP_SIGN);
}

UINT ScriptedOrbidesk::exitCommand() const
{
    return ID_FILE_EXIT;
}

int ScriptedOrbidesk::litAxis() const
{
    const CPelvaneOfficeDlg* running = dialog();
    return running != nullptr ? running->litAxis() : -1;
}

void ScriptedOrbidesk::watchLitAxis(std::function<void(int axis)> observer)
{
    // Stored before the early return, so a second call for the same dialog merely swaps the
    // callback. With no dialog yet it is kept but not attached; another call is needed once the
    // dialog exists.
    litObserver = std::move(observer);
    CPelvaneOfficeDlg* running = dialog();
    if (running == nullptr || running == watched)
        return;
    // The dialog ends before this object does (it lives inside the program's run).
    running->observeLitAxis([this](int axis) {
        // The member is read at each report, so an empty function silences them.
        if (litObserver)
            litObserver(axis);
    });
    watched = running;
}
