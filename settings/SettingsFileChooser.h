#pragma once
// The file dialog of the settings commands, seen from the commands: a request in, the chosen file's
// name out. Both commands ask for the same options: the read-only check box hidden and a question
// before an existing file is overwritten.
//
// Like the platform's file dialog, a chooser may make the chosen file's folder the working directory
// and hand back the bare name; the commands put the working directory back afterwards.

#include "platform/Types.h"

#include <optional>
#include <string>

class SettingsFileChooser {
public:
    struct Request {
        bool open;                     // an open-file dialog, else a save-file dialog
        const char* defaultExtension;  // without the dot; null for none
        std::string initialName;
        HWND owner;
    };

    // The chosen file's name as the dialog hands it back; nothing when the user cancels.
    virtual std::optional<std::string> chooseFile(const Request& request) = 0;

protected:
    ~SettingsFileChooser() = default;
};
