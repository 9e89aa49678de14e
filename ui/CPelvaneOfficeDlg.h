#pragma once
// The program's main window (template 102): the "Prefered Application" list and, per axis X to C, a
// function list, a rate slider with its percentage box, an options button ">" and a label that lights
// while the axis moves and the dialog is in front. The dialog keeps no selection of its own: entry i of
// the application list is registry entry i, entry j of a function list is function j of the selected
// handler, and every choice edits that handler at once.
//
// It also owns the menu bar, runs the registry's focus poll on every tick of its timers (3 every
// 100 ms, 5 every 50 ms) and ends only through the exit question: Yes swaps timer 5 for timer 7, whose
// first tick ends the dialog with 1. Enter, Escape and the close request never end it.

#include "platform/framework/CComboBox.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CSliderCtrl.h"
#include "settings/SettingsCommandTarget.h"
#include "ui/CAboutBoxDlg.h"
#include "ui/CAxisLabel.h"
#include "ui/CPictureButton.h"
#include "ui/PluginPageAddress.h"

#include <cstdint>
#include <functional>
#include <string>

struct AppFunction;
class AppRegistry;
class CAppHandler;
class MainDialogSettings;

class CPelvaneOfficeDlg : public CDialog, public SettingsCommandTarget {
public:
    static constexpr int axisCount = 6;

    // `requestFocus` is the driver link's focus request, which the focus poll calls for each handler
    // that claims the window in front. `settings` may be null: the settings steps then do nothing.
    // `pluginSiteHost` is the host of the plug-in page that "Get More!" opens.
    CPelvaneOfficeDlg(AppRegistry& registry, std::function<void()> requestFocus, MainDialogSettings* settings = nullptr,
                      std::string pluginSiteHost = std::string(defaultPluginSiteHost), CWnd* parent = nullptr);
    ~CPelvaneOfficeDlg() override;

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Whatever it is asked, opens the program's help file.
    void WinHelp(ULONG_PTR data, UINT command = HELP_CONTEXT) override;

    // Makes registry entry `index` the selected, current and default application and shows its
    // assignments; nothing for an index beyond the list or without a registry entry.
    void selectApplication(int index);
    // The application list's selection changed; also the refresh after the settings commands.
    void onApplicationChanged() override;
    // Any function list's selection changed: shows and assigns all six axes from their lists.
    void onFunctionChanged();
    // A rate slider was released: every axis with a function takes its slider's rate. Returns the
    // notification's result, 0.
    LRESULT onRateReleased();
    // Writes "<5 x position> %" into the axis's percentage box and moves its slider; nothing for an axis
    // outside 0..5.
    void showRate(int axis, int position);
    // Runs the axis options dialog on the function assigned to the axis and takes its threshold and
    // sign swap back; nothing for "No Action", no selection or a function the handler does not have.
    void openAxisOptions(int axis);
    // The axis whose label is lit, -1 for none.
    int litAxis() const { return litAxisIndex; }
    // Called with the newly lit axis (-1: none) whenever the lit label changes; null removes it.
    void observeLitAxis(std::function<void(int axis)> observer) { litAxisObserver = std::move(observer); }
    // Asks whether to quit; Yes starts the exit through timer 7.
    void onExit();
    void OnTimer(UINT_PTR id);

    // The settings commands of the File and Setting Generator menus.
    void LoadSettingsfromFile();
    void SaveSettings();
    void SaveSettingsAs();
    void createApplicationDefaultSettings();

    // The application list's selection, -1 (CB_ERR) for none: what the settings commands act on.
    int selectedApplication() const override;
    // Owner of the settings commands' message boxes and file dialogs.
    HWND commandWindow() const override { return m_hWnd; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void onMoveCap(WPARAM movingAxes);
    // Runs the menu command; false for an id that is no menu command.
    bool onMenuCommand(UINT commandId);
    void showAbout();
    void openPluginPage();
    void paintMinimised();
    // The handler of the application list's selection; null for no selection or no registry entry.
    CAppHandler* selectedHandler() const;
    // The slider position that shows the function's rate; 10 for none.
    int ratePositionOf(const AppFunction* function) const;

    AppRegistry& registry;
    std::function<void()> requestFocus;
    MainDialogSettings* settings;
    std::string pluginSiteHost;
    UINT moveCapMessage;

    UINT_PTR pollTimerId = 0;
    // Timer 5 while running; the exit sequence puts timer 7 here.
    UINT_PTR fastTimerId = 0;
    CPictureButton picture;
    CAboutBoxDlg aboutBox;
    CAxisLabel axisLabels[axisCount];
    CEdit rateEdits[axisCount];
    CSliderCtrl rateSliders[axisCount];
    CComboBox functionCombos[axisCount];
    CComboBox applicationCombo;
    HICON icon = nullptr;
    CMenu menu;
    // The wParam of the last "__MOVECAP" handled: the labels repaint only when it changes.
    std::uint32_t lastMoveCap = 0;
    int litAxisIndex = -1;
    std::function<void(int axis)> litAxisObserver;
};
