#pragma once
// The main dialog's settings steps carried out by the settings store and the settings commands.

#include "ui/MainDialogSettings.h"

class AppRegistry;
class SettingsFileChooser;
class SettingsStore;

class SettingsMenuLink : public MainDialogSettings {
public:
    SettingsMenuLink(AppRegistry& registry, SettingsStore& store, SettingsFileChooser& fileChooser);

    void applyFactoryDefaults() override;
    void loadSettingsFromFile(CPelvaneOfficeDlg& dialog) override;
    void saveSettings(CPelvaneOfficeDlg& dialog) override;
    void saveSettingsAs(CPelvaneOfficeDlg& dialog) override;
    void createApplicationDefaultSettings(CPelvaneOfficeDlg& dialog) override;

private:
    AppRegistry& registry;
    SettingsStore& store;
    SettingsFileChooser& fileChooser;
};
