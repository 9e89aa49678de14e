#pragma once
// What the main dialog asks of the settings store and the settings commands. The dialog owns none of
// it: the program hands an implementation to the dialog's constructor, and a dialog given none leaves
// the factory defaults step and the four settings commands doing nothing.

class CPelvaneOfficeDlg;

class MainDialogSettings {
public:
    // Fills every handler that has no axis assigned from the factory settings; the dialog calls it once
    // while it initialises, after listing the applications and before selecting the first one.
    virtual void applyFactoryDefaults() = 0;
    // The menu commands "Load Setting", "Save Setting", "Save as Setting" and "Create Application
    // Default Settings". `dialog` owns their message boxes and file dialogs and tells which application
    // is selected; load and the factory restore end with dialog.onApplicationChanged().
    virtual void loadSettingsFromFile(CPelvaneOfficeDlg& dialog) = 0;
    virtual void saveSettings(CPelvaneOfficeDlg& dialog) = 0;
    virtual void saveSettingsAs(CPelvaneOfficeDlg& dialog) = 0;
    virtual void createApplicationDefaultSettings(CPelvaneOfficeDlg& dialog) = 0;

protected:
    ~MainDialogSettings() = default;
};
