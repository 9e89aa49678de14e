#pragma once
// The settings commands' file dialog on the platform: an open or save CFileDialog owned by the
// dialog that runs the command. It makes the chosen file's folder the working directory and hands back
// the bare name. A file to load must exist; the dialog says so when it does not.

#include "settings/SettingsFileChooser.h"

class PlatformFileChooser : public SettingsFileChooser {
public:
    std::optional<std::string> chooseFile(const Request& request) override;
};
