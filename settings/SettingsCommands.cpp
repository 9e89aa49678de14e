/*
 * Runs the settings commands by joining the dialog, the file chooser, the registry and the store.
 * Loading and both ways of saving pass their steps to runCommand, which supplies the error box and
 * the directory guard; restoring factory settings runs without that frame, so an exception there
 * reaches the caller.
 */
#include "settings/SettingsCommands.h"

#include "platform/dialog/MessageBox.h"
#include "platform/files/WorkingDirectoryGuard.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"

namespace {

// The dialog hands back a bare name; longer names than this were never used.
constexpr std::size_t maxChosenNameLength = 1023;

constexpr const char* loadFailure = "There was a problem! CPelvaneOfficeDlg::LoadSettingsfromFile ";
constexpr const char* saveFailure = "There was a problem! CPelvaneOfficeDlg::SaveSettings";

}  // namespace

SettingsCommands::SettingsCommands(AppRegistry& registry, SettingsStore& store, SettingsCommandTarget& dialog,
                                   SettingsFileChooser& fileChooser)
    : registry_(registry), store_(store), dialog_(dialog), fileChooser_(fileChooser)
{}

void SettingsCommands::runCommand(const char* failureText, const std::function<void()>& steps)
{
    // Declared outside the try block so that it outlives both the steps and the catch handler: the
    // directory is put back only after the failure box has been closed.
    WorkingDirectoryGuard restoreStartDirectory;
    try {
        steps();
    } catch (...) {
        MessageBoxA(dialog_.commandWindow(), failureText, "Failed", MB_OK);
    }
}

std::optional<std::string> SettingsCommands::chooseFile(bool open, const char* defaultExtension,
                                                        std::string initialName)
{
    std::optional<std::string> chosen =
        fileChooser_.chooseFile({open, defaultExtension, std::move(initialName), dialog_.commandWindow()});
    // A longer name is cut to its first 1023 bytes, not refused.
    if (chosen && chosen->size() > maxChosenNameLength)
        chosen->resize(maxChosenNameLength);
    return chosen;
}

void SettingsCommands::loadSettingsFromFile()
{
    runCommand(loadFailure, [this] {
        std::optional<std::string> chosen = chooseFile(true, "pdk", "*.pdk");
        if (!chosen)
            return;
        if (MessageBoxA(dialog_.commandWindow(), "Are you sure to load?", "Information", MB_YESNO) != IDYES)
            return;
        // The chosen name may be bare and so relative to the folder the dialog moved to. It has to
        // be used inside these steps, before the guard returns to the start directory.
        loadSettingsFile(*chosen, registry_);
        dialog_.onApplicationChanged();
    });
}

void SettingsCommands::saveSettings()
{
    runCommand(saveFailure, [this] { store_.saveUserSettings(); });
}

void SettingsCommands::saveSettingsAs()
{
    // Same failure text as loading: that is what the program has always said here.
    runCommand(loadFailure, [this] {
        std::optional<std::string> chosen = chooseFile(false, nullptr, store_.userFolderName() + ".pdk");
        if (chosen)
            saveSettingsFile(*chosen, registry_);
    });
}

void SettingsCommands::createApplicationDefaultSettings()
{
    int selected = dialog_.selectedApplication();
    // A negative selection means none and must be stopped before the cast, which would turn -1
    // into 4294967295. The redisplay happens either way.
    if (selected >= 0)
        store_.restoreFactorySettings(static_cast<unsigned>(selected));
    dialog_.onApplicationChanged();
}
