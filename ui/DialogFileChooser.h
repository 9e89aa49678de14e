#pragma once
// The settings commands' file choice through the platform's file dialog, which makes the chosen file's
// folder the working directory and hands back the bare name.

#include "settings/SettingsFileChooser.h"

class DialogFileChooser : public SettingsFileChooser {
public:
    std::optional<std::string> chooseFile(const Request& request) override;
};
