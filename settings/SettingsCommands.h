#pragma once
// The settings commands of the main dialog's menu: "Load Setting" (32777), "Save Setting" (32778),
// "Save as Setting" (32779) and "Create Application Default Settings" (32782). The dialog's menu
// handlers call these.
//
// The three File commands run inside one frame: whatever they raise is caught and reported in a box
// captioned "Failed", and the working directory, which the file dialogs move to the chosen file's
// folder, is put back in every case so the program's relative paths keep meaning the start directory.

#include "settings/SettingsCommandTarget.h"
#include "settings/SettingsFileChooser.h"

#include <functional>
#include <optional>
#include <string>

class AppRegistry;
class SettingsStore;

class SettingsCommands {
public:
    SettingsCommands(AppRegistry& registry, SettingsStore& store, SettingsCommandTarget& dialog,
                     SettingsFileChooser& fileChooser);

    // Lets the user pick a "*.pdk" file, asks "Are you sure to load?", reads the file and redisplays
    // the selected application. Cancel or No change nothing.
    void loadSettingsFromFile();
    // Writes the user's settings file, as at exit.
    void saveSettings();
    // Lets the user pick a file, suggesting "<user>.pdk", and writes all settings into it; a name typed
    // without extension is used as it is. A file that cannot be written is left alone silently.
    void saveSettingsAs();
    // Restores the factory settings of the selected application, then redisplays it.
    void createApplicationDefaultSettings();

private:
    void runCommand(const char* failureText, const std::function<void()>& steps);
    std::optional<std::string> chooseFile(bool open, const char* defaultExtension, std::string initialName);

    AppRegistry& registry_;
    SettingsStore& store_;
    SettingsCommandTarget& dialog_;
    SettingsFileChooser& fileChooser_;
};
