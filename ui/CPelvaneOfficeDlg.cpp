/*
 * Lets the user choose an application, put one of its functions on each of six axes and tune that
 * function's rate, threshold and sign. OnInitDialog fills the controls and selectApplication loads
 * a handler's state into them; later commands and notifications write changes straight back to the
 * selected handler. List rows double as indexes into the registry and into the handler's
 * functions, so both must keep the same order. Timers drive the focus poll and the delayed exit,
 * and a registered window message lights the label of the axis that moves.
 */
#include "ui/CPelvaneOfficeDlg.h"

#include "core/AppRegistry.h"
#include "core/CAppHandler.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/resources/Resources.h"
#include "platform/shell/Shell.h"
#include "ui/CAxisOptionsDlg.h"
#include "ui/DropDownWidth.h"
#include "ui/MainDialogSettings.h"
#include "ui/resources/ResourceIds.h"

#include <cstdio>
#include <utility>

namespace {

// The controls of one axis. The ids do not run in axis order.
struct AxisControlIds {
    int label;
    int functions;
    int rate;
    int percentage;
    int options;
};

// The row number is the axis number used throughout: it also indexes the label, slider and combo
// arrays and is the bit number in the moving-axes mask. A row out of place would tie one axis's
// controls to another axis.
constexpr AxisControlIds axisControls[CPelvaneOfficeDlg::axisCount] = {
    {IDC_LABEL_X, IDC_FUNCTIONS_X, IDC_RATE_X, IDC_PERCENT_X, IDC_OPTIONS_X},
    {IDC_LABEL_Y, IDC_FUNCTIONS_Y, IDC_RATE_Y, IDC_PERCENT_Y, IDC_OPTIONS_Y},
    {IDC_LABEL_Z, IDC_FUNCTIONS_Z, IDC_RATE_Z, IDC_PERCENT_Z, IDC_OPTIONS_Z},
    {IDC_LABEL_A, IDC_FUNCTIONS_A, IDC_RATE_A, IDC_PERCENT_A, IDC_OPTIONS_A},
    {IDC_LABEL_B, IDC_FUNCTIONS_B, IDC_RATE_B, IDC_PERCENT_B, IDC_OPTIONS_B},
    {IDC_LABEL_C, IDC_FUNCTIONS_C, IDC_RATE_C, IDC_PERCENT_C, IDC_OPTIONS_C},
};

constexpr const char* axisCaptions[CPelvaneOfficeDlg::axisCount] = {"X Axis", "Y Axis", "Z Axis",
                                                                    "A Axis", "B Axis", "C Axis"};

constexpr COLORREF labelColour = RGB(132, 166, 253);
constexpr COLORREF litLabelColour = RGB(255, 0, 0);
constexpr COLORREF pictureKeyColour = RGB(255, 255, 0);
constexpr int pictureExtent = 160;

constexpr UINT_PTR pollTimer = 3;
constexpr UINT_PTR fastTimer = 5;
// Started by onExit alone; its first tick ends the dialog.
constexpr UINT_PTR exitTimer = 7;
constexpr UINT pollInterval = 100;
constexpr UINT fastInterval = 50;
constexpr UINT exitInterval = 5;

// A position p stands for 5 * p percent and for a reload of 20 - p, so the range 1 to 20 covers 5
// % to 100 % and reloads 19 down to 0.
constexpr int sliderMinimum = 1;
constexpr int sliderMaximum = 20;
// Shown as 50 % for an axis that has no function.
constexpr int neutralPosition = 10;
// Reads every assigned function as passing its threshold, so that selectFunctions yields the axis map
// without the functions whose threshold no axis value can reach.
constexpr std::int32_t largestAxisValue = 0x7FFFFF;

constexpr const char* helpFile = "orbihelp.hlp";

// The member pointer picks the column to search, so one loop serves combos, sliders and option
// buttons: IDC_RATE_Z with &AxisControlIds::rate gives 2. The same id searched in another column
// gives -1, which callers take as "not this kind of control".
int axisOfControl(int controlId, int AxisControlIds::*which)
{
    for (int axis = 0; axis < CPelvaneOfficeDlg::axisCount; ++axis)
        if (axisControls[axis].*which == controlId)
            return axis;
    return -1;
}

// The axis whose "__MOVECAP" value this is, or -1 unless exactly one of the six bits is set.
int axisOfMoveCap(std::uint32_t movingAxes)
{
    // Comparing the whole value, not testing bits, is what rejects mixed movement: 4 gives axis 2,
    // while 5 (X and Z together), 0 and 64 all give -1.
    for (int axis = 0; axis < CPelvaneOfficeDlg::axisCount; ++axis)
        if (movingAxes == (std::uint32_t{1} << axis))
            return axis;
    return -1;
}

}  // namespace

CPelvaneOfficeDlg::CPelvaneOfficeDlg(AppRegistry& registry, std::function<void()> requestFocus,
                                     MainDialogSettings* settings, std::string pluginSiteHost, CWnd* parent)
    : CDialog(IDD_MAIN_DIALOG, parent),
      registry(registry),
      requestFocus(std::move(requestFocus)),
      settings(settings),
      pluginSiteHost(std::move(pluginSiteHost)),
      moveCapMessage(RegisterWindowMessageA("__MOVECAP")),
      icon(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME)))
{}

CPelvaneOfficeDlg::~CPelvaneOfficeDlg() = default;

// Ties the control members to the template's windows. Everything in OnInitDialog after the base
// call works through these members, so a new control has to be bound here before it is used there.
void CPelvaneOfficeDlg::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_PICTURE, picture);
    for (int axis = 0; axis < axisCount; ++axis) {
        DDX_Control(exchange, axisControls[axis].label, axisLabels[axis]);
        DDX_Control(exchange, axisControls[axis].percentage, rateEdits[axis]);
        DDX_Control(exchange, axisControls[axis].rate, rateSliders[axis]);
        DDX_Control(exchange, axisControls[axis].functions, functionCombos[axis]);
    }
    DDX_Control(exchange, IDC_APPLICATION_LIST, applicationCombo);
}

BOOL CPelvaneOfficeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);

    // Once SetMenu succeeds the window owns the menu, so the local object lets go of the handle;
    // otherwise its destructor would destroy a menu still in use. If SetMenu fails, the object
    // keeps the handle and cleans it up.
    if (menu.LoadMenu(IDR_MAIN_MENU) && SetMenu(&menu))
        menu.Detach();

    for (int axis = 0; axis < axisCount; ++axis) {
        axisLabels[axis].setCaption(axisCaptions[axis]);
        axisLabels[axis].setColours(labelColour, litLabelColour);
    }

    picture.setKeyColour(pictureKeyColour);
    picture.setBitmap(IDB_AXES);
    picture.setExtent(pictureExtent, pictureExtent);
    picture.prepareImage();

    // Entries can only be picked: the lists' edit fields take no typing.
    auto makePickOnly = [](CComboBox& list) {
        list.ResetContent();
        HWND editField = ::GetWindow(list.m_hWnd, GW_CHILD);
        ::EnableWindow(editField, TRUE);
        ::SendMessageA(editField, EM_SETREADONLY, TRUE, 0);
    };
    makePickOnly(applicationCombo);
    for (CComboBox& list : functionCombos)
        makePickOnly(list);

    for (CSliderCtrl& slider : rateSliders) {
        slider.SetRange(sliderMinimum, sliderMaximum, FALSE);
        slider.SetPos(neutralPosition);
    }

    // Names go in by registry order because the selected row is later passed to
    // registry.getHandler as it stands. A sorted list would select the wrong handler.
    for (const CAppHandler* handler : registry)
        applicationCombo.AddString(handler->getName());
    widenDropDownToEntries(applicationCombo);

    // Comes before the first selectApplication, which copies assignments and rates into the
    // controls; defaults applied after it would not show until the next selection.
    if (settings)
        settings->applyFactoryDefaults();

    // CB_ERR means the list could not be read. An empty list counts 0 and is turned away inside
    // selectApplication, since row 0 is not below 0.
    if (applicationCombo.GetCount() != CB_ERR)
        selectApplication(0);

    pollTimerId = SetTimer(pollTimer, pollInterval);
    fastTimerId = SetTimer(fastTimer, fastInterval);

    ShowWindow(SW_SHOW);
    registry.setDialogWindow(m_hWnd);
    return TRUE;
}

int CPelvaneOfficeDlg::selectedApplication() const
{
    return applicationCombo.GetCurSel();
}

CAppHandler* CPelvaneOfficeDlg::selectedHandler() const
{
    const int index = selectedApplication();
    if (index == CB_ERR)
        return nullptr;
    return registry.getHandler(static_cast<unsigned>(index));
}

// Turns a reload into a slider position: reload 5 gives 15, shown as 75 %. A reload of 25 gives
// -5, shown as -25 %.
int CPelvaneOfficeDlg::ratePositionOf(const AppFunction* function) const
{
    if (!function)
        return neutralPosition;
    // A reload above 19 (a settings file can carry one) gives a position below the slider's range; the
    // text is formed from it as it is, and the slider clamps.
    return static_cast<int>(static_cast<std::uint32_t>(sliderMaximum) - function->rate.getReload());
}

// Makes the handler at this row the current and default one and reloads all axis controls from it.
// It only reads the handler's functions, so selecting an application changes no assignment or
// rate.
void CPelvaneOfficeDlg::selectApplication(int index)
{
    const int count = applicationCombo.GetCount();
    // The unsigned comparison covers both ends at once: -1 becomes 4294967295 and is rejected like
    // any row past the last.
    if (count == CB_ERR || static_cast<unsigned>(index) >= static_cast<unsigned>(count))
        return;
    applicationCombo.SetCurSel(index);
    CAppHandler* handler = registry.getHandler(static_cast<unsigned>(index));
    if (!handler)
        return;
    registry.setCurrentHandler(handler);
    registry.setDefaultHandler(handler);

    AxisValues everyAxisAtMost;
    everyAxisAtMost.fill(largestAxisValue);
    const AxisValues assigned = handler->selectFunctions(everyAxisAtMost);

    for (CComboBox& list : functionCombos)
        list.ResetContent();
    // Every axis gets the full list in the handler's own order, so a row number is also the
    // function index. Row 0 is the entry that stands for no function.
    for (const AppFunction& function : handler->functions)
        for (CComboBox& list : functionCombos)
            list.AddString(function.name);
    for (CComboBox& list : functionCombos)
        widenDropDownToEntries(list);

    for (int axis = 0; axis < axisCount; ++axis) {
        const std::int32_t functionIndex = assigned[static_cast<std::size_t>(axis)];
        // Zero or less means that no function answered for this axis, so the list falls back to
        // row 0 and the slider to neutral.
        if (functionIndex > 0) {
            functionCombos[axis].SetCurSel(functionIndex);
            showRate(axis, ratePositionOf(handler->getFunction(static_cast<unsigned>(functionIndex))));
        } else {
            functionCombos[axis].SetCurSel(0);
            showRate(axis, neutralPosition);
        }
    }
}

void CPelvaneOfficeDlg::onApplicationChanged()
{
    const int index = selectedApplication();
    if (index == CB_ERR)
        return;
    selectApplication(index);
    // selectApplication moves the list's selection before it looks up the handler, so a row
    // without one would stay selected; row 0 is taken instead.
    if (!selectedHandler())
        selectApplication(0);
}

void CPelvaneOfficeDlg::onFunctionChanged()
{
    CAppHandler* handler = selectedHandler();
    if (!handler)
        return;
    // Whichever list changed, all six axes are shown and assigned again from their lists.
    for (int axis = 0; axis < axisCount; ++axis) {
        const int functionIndex = functionCombos[axis].GetCurSel();
        const AppFunction* function =
            functionIndex >= 1 ? handler->getFunction(static_cast<unsigned>(functionIndex)) : nullptr;
        // The slider is set from the function's stored rate, so a keyboard move not yet taken over
        // by onRateReleased is dropped here.
        showRate(axis, ratePositionOf(function));
        // No selection passes -1, which the assignment ignores.
        handler->assignAxisByIndex(static_cast<unsigned>(axis), static_cast<unsigned>(functionIndex), nullptr);
    }
}

// Stores the slider positions in the functions' rates, for axes that have a function; the others
// keep whatever their slider shows.
LRESULT CPelvaneOfficeDlg::onRateReleased()
{
    CAppHandler* handler = selectedHandler();
    if (!handler)
        return 0;
    // Every slider counts, not only the released one: a keyboard move takes effect at the next release.
    for (int axis = 0; axis < axisCount; ++axis) {
        const int functionIndex = functionCombos[axis].GetCurSel();
        if (functionIndex < 1)
            continue;
        AppFunction* function = handler->getFunction(static_cast<unsigned>(functionIndex));
        if (!function)
            continue;
        const int position = rateSliders[axis].GetPos();
        showRate(axis, position);
        // Inverse of ratePositionOf: position 15 stores reload 5, which reads back as 15. SetRange
        // keeps the position at 20 or below, so the difference cannot go negative before the cast.
        const auto reload = static_cast<std::uint32_t>(sliderMaximum - position);
        function->rate.setCurrent(reload);
        function->rate.setReload(reload);
    }
    return 0;
}

// Keeps the percentage text and the slider in step; it changes the display only, never the
// function's rate.
void CPelvaneOfficeDlg::showRate(int axis, int position)
{
    if (axis < 0 || axis >= axisCount)
        return;
    // Wraps rather than overflows for the positions of absurd reloads from a settings file.
    const auto percentage = static_cast<int>(5u * static_cast<unsigned>(position));
    char text[24];
    std::snprintf(text, sizeof text, "%d %%", percentage);
    rateEdits[axis].SetWindowText(text);
    rateSliders[axis].SetPos(position);
}

void CPelvaneOfficeDlg::openAxisOptions(int axis)
{
    if (axis < 0 || axis >= axisCount)
        return;
    CAppHandler* handler = selectedHandler();
    const int functionIndex = functionCombos[axis].GetCurSel();
    // Row 0 and an empty selection have no function to edit, so the button does nothing for them.
    if (!handler || functionIndex < 1)
        return;
    const AppFunction* function = handler->getFunction(static_cast<unsigned>(functionIndex));
    if (!function)
        return;

    CAxisOptionsDlg options(nullptr);
    options.threshold = function->threshold;
    options.swapSign = function->swapSign;
    options.DoModal();
    // Looked up again: the handler's list is not ours to hold on to across a modal loop.
    if (AppFunction* edited = handler->getFunction(static_cast<unsigned>(functionIndex))) {
        edited->threshold = options.threshold;
        edited->swapSign = options.swapSign;
    }
}

void CPelvaneOfficeDlg::onExit()
{
    if (MessageBox("Are you sure to quit?", "Why you want to leave so early??", MB_YESNO) != IDYES)
        return;
    KillTimer(fastTimerId);
    // The dialog is not ended here but on the next tick of this timer. Its id replaces the fast
    // timer's in fastTimerId, so the KillTimer(fastTimerId) in OnTimer stops the exit timer.
    fastTimerId = SetTimer(exitTimer, exitInterval);
}

void CPelvaneOfficeDlg::OnTimer(UINT_PTR id)
{
    // Runs on every tick, whichever timer sent it, so the two running timers together set how
    // often focus is polled.
    if (requestFocus)
        registry.focusPoll(requestFocus);
    if (id == exitTimer) {
        KillTimer(fastTimerId);
        KillTimer(pollTimerId);
        EndDialog(1);
    }
    Default();
}

void CPelvaneOfficeDlg::LoadSettingsfromFile()
{
    // Without a settings object the four settings commands do nothing, yet onMenuCommand still
    // reports them as handled.
    if (settings)
        settings->loadSettingsFromFile(*this);
}

void CPelvaneOfficeDlg::SaveSettings()
{
    if (settings)
        settings->saveSettings(*this);
}

void CPelvaneOfficeDlg::SaveSettingsAs()
{
    if (settings)
        settings->saveSettingsAs(*this);
}

void CPelvaneOfficeDlg::createApplicationDefaultSettings()
{
    if (settings)
        settings->createApplicationDefaultSettings(*this);
}

// Both arguments are ignored: whatever the caller asks for, the help file opens without a
// particular topic.
void CPelvaneOfficeDlg::WinHelp(ULONG_PTR, UINT)
{
    WinHelpA(nullptr, helpFile, HELP_FORCEFILE, 0);
}

// Left empty so that Enter does not close the main dialog; OnCancel does the same for Escape.
// Leaving goes through onExit and its question.
void CPelvaneOfficeDlg::OnOK() {}

void CPelvaneOfficeDlg::OnCancel() {}

LRESULT CPelvaneOfficeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSCOMMAND) {
        // Windows uses the low four bits of this wParam itself, so they are masked off before
        // comparing with the SC_ values.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // The command still goes on to the base class afterwards. The close it leads to
            // arrives at the empty OnCancel, so answering No keeps the dialog open.
            onExit();
            break;
        case SC_MINIMIZE: {
            ShowWindow(SW_HIDE);
            const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
            // The minimised window stays hidden (no taskbar button); the desktop's minimise would show
            // it again.
            ShowWindow(SW_HIDE);
            return result;
        }
        }
    } else if (message == moveCapMessage) {
        onMoveCap(wParam);
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CPelvaneOfficeDlg::onMoveCap(WPARAM movingAxes)
{
    // The mask is a 32-bit value; whatever a wide wParam carries above it is no part of it.
    const auto value = static_cast<std::uint32_t>(movingAxes);
    for (CAxisLabel& label : axisLabels)
        label.lit = false;
    const int axis = axisOfMoveCap(value);
    if (axis >= 0)
        axisLabels[axis].lit = true;
    // The observer hears of a change of lit axis, while the repaint below follows any change of
    // the mask. Going from 1 to 3 changes the axis from 0 to -1 and does both; from 3 to 5 the
    // axis stays -1, so only the repaint happens.
    if (axis != litAxisIndex) {
        litAxisIndex = axis;
        if (litAxisObserver)
            litAxisObserver(axis);
    }
    if (value != lastMoveCap) {
        InvalidateRect(nullptr, FALSE);
        // The labels must repaint with the dialog; the desktop's invalidation stops at the window
        // itself, so they are named too.
        for (CAxisLabel& label : axisLabels)
            label.InvalidateRect(nullptr, FALSE);
    }
    lastMoveCap = value;
}

BOOL CPelvaneOfficeDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_TIMER:
        OnTimer(wParam);
        *result = 0;
        return TRUE;
    case WM_PAINT:
        // Only the minimised window is painted here; otherwise the message takes the base class's
        // usual path.
        if (!IsIconic(m_hWnd))
            break;
        paintMinimised();
        *result = 0;
        return TRUE;
    case WM_QUERYDRAGICON:
        *result = reinterpret_cast<LRESULT>(icon);
        return TRUE;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, result);
}

void CPelvaneOfficeDlg::paintMinimised()
{
    // Must be created even if little is drawn: beginning the paint marks the window as up to date,
    // without which Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    RECT client{};
    GetClientRect(&client);
    // Centres the icon, with the 1 rounding an odd remainder up: a client width of 37 and an icon
    // of 32 give (5 + 1) / 2 = 3.
    const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc.GetSafeHdc(), x, y, icon);
}

BOOL CPelvaneOfficeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int controlId = LOWORD(wParam);
    const int notification = HIWORD(wParam);
    // Accelerators also carry 1, the value of CBN_SELCHANGE, in the high word, so the control id
    // has to match as well.
    if (notification == CBN_SELCHANGE) {
        if (controlId == IDC_APPLICATION_LIST) {
            onApplicationChanged();
            return TRUE;
        }
        if (axisOfControl(controlId, &AxisControlIds::functions) >= 0) {
            onFunctionChanged();
            return TRUE;
        }
    }
    // Menu commands carry 0 in the high word, the same as BN_CLICKED, so menu items and option
    // buttons share this branch.
    if (notification == BN_CLICKED) {
        if (const int axis = axisOfControl(controlId, &AxisControlIds::options); axis >= 0) {
            openAxisOptions(axis);
            return TRUE;
        }
        if (onMenuCommand(static_cast<UINT>(controlId)))
            return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

bool CPelvaneOfficeDlg::onMenuCommand(UINT commandId)
{
    switch (commandId) {
    case ID_FILE_LOAD_SETTING:
        LoadSettingsfromFile();
        break;
    case ID_FILE_SAVE_SETTING:
        SaveSettings();
        break;
    case ID_FILE_SAVE_AS_SETTING:
        SaveSettingsAs();
        break;
    case ID_FILE_EXIT:
        onExit();
        break;
    case ID_CREATE_APPLICATION_DEFAULTS:
        createApplicationDefaultSettings();
        break;
    case ID_PLUGINS_GET_MORE:
        openPluginPage();
        break;
    case ID_ABOUT:
        showAbout();
        break;
    case ID_HELP:
        WinHelp(0, HELP_CONTEXT);
        break;
    default:
        // Tells OnCommand to hand the command to the base class, which is how ordinary button
        // clicks get there.
        return false;
    }
    return true;
}

void CPelvaneOfficeDlg::showAbout()
{
    // A new About window each time; one still open is replaced.
    if (aboutBox.Create(IDD_ABOUTBOX, this))
        aboutBox.ShowWindow(SW_SHOW);
}

void CPelvaneOfficeDlg::openPluginPage()
{
    // With no address for the configured host, nothing is opened.
    if (const auto address = pluginPageAddress(pluginSiteHost))
        ShellExecuteA(nullptr, "open", address->c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

BOOL CPelvaneOfficeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only a release with the mouse counts; keyboard moves send no release.
    if (header && header->code == NM_RELEASEDCAPTURE &&
        axisOfControl(static_cast<int>(header->idFrom), &AxisControlIds::rate) >= 0) {
        *result = onRateReleased();
        return TRUE;
    }
    // Releases from controls other than the rate sliders, and all other notifications, are left to
    // the base class.
    return CDialog::OnNotify(wParam, lParam, result);
}
