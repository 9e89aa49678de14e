/*
 * Moves settings between the handlers in the registry and two files, the user's own and the
 * factory copy. Saving and loading first check that the user's folder can be entered. Both factory
 * operations rewrite the factory file before reading it, then hand each chosen handler to
 * applyDefaultsOf(), which prefers the file's block over the handler's own defaults.
 */
#include "settings/SettingsStore.h"

#include "core/AppRegistry.h"
#include "core/CAppHandler.h"
#include "platform/dialog/MessageBox.h"
#include "settings/FactorySettingsResource.h"
#include "settings/FileReplacement.h"
#include "settings/SettingsFile.h"
#include "settings/UserName.h"

#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

// Larger than any axis value: a function whose threshold this passes is one the user can trigger.
constexpr std::int32_t anyAxisValue = 8388607;

// Whether the folder could be made the working directory: a folder that exists but may not be entered
// is as useless for the settings as one that is missing.
bool canEnter(const std::filesystem::path& folder)
{
    std::error_code error;
    // The error code keeps is_directory() from throwing, and AT_EACCESS checks against the
    // effective user rather than the real one.
    return std::filesystem::is_directory(folder, error) && ::faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) == 0;
}

}  // namespace

// The temporary from loginName() lives until the delegated constructor is done, by which time the
// name has been copied into userFolder_.
SettingsStore::SettingsStore(AppRegistry& registry) : SettingsStore(registry, loginName(), factorySettingsResource) {}

SettingsStore::SettingsStore(AppRegistry& registry, std::optional<std::string_view> userName, FactoryText factoryText)
    : registry_(registry), userFolder_(::userFolderName(userName)), factoryText_(std::move(factoryText))
{}

std::filesystem::path SettingsStore::userSettingsFolder() const
{
    return std::filesystem::path(".") / "Settings" / userFolder_;
}

void SettingsStore::saveUserSettings()
{
    const std::filesystem::path folder = userSettingsFolder();
    std::error_code error;
    // The folder is tested again after it is created, because a new folder may still refuse entry.
    // An existing folder that cannot be entered makes create_directory() return false and ends in
    // the message too.
    if (!canEnter(folder) && !(std::filesystem::create_directory(folder, error) && canEnter(folder))) {
        MessageBoxA(nullptr, "Can not save settings because of path error", "OOOOPS", MB_OK);
        return;
    }
    saveSettingsFile(folder / userSettingsFileName, registry_);
}

void SettingsStore::loadUserSettings()
{
    const std::filesystem::path folder = userSettingsFolder();
    if (!canEnter(folder))
        return;
    loadSettingsFile(folder / userSettingsFileName, registry_);
}

void SettingsStore::writeFactorySettingsFile()
{
    // Calling an empty std::function would throw.
    if (!factoryText_)
        return;
    if (std::optional<std::string_view> text = factoryText_())
        replaceFileContents(factoryFileName, *text);
}

bool SettingsStore::isUnconfigured(const CAppHandler& handler) const
{
    // With every axis pushed past any threshold, a result of -1 throughout means no axis has a
    // function to trigger. One other value is enough to leave the handler's assignments alone.
    std::array<std::int32_t, CAppHandler::axisCount> anyValue;
    anyValue.fill(anyAxisValue);
    for (std::int32_t selected : handler.selectFunctions(anyValue)) {
        if (selected != -1)
            return false;
    }
    return true;
}

void SettingsStore::applyDefaultsOf(CAppHandler& handler)
{
    if (fileHasApplication(factoryFileName, registry_, handler)) {
        loadApplicationFromFile(factoryFileName, registry_, handler);
        return;
    }
    if (handlerDefaults_)
        handlerDefaults_(handler);
}

void SettingsStore::applyFactoryDefaults()
{
    writeFactorySettingsFile();
    for (CAppHandler* handler : registry_) {
        if (isUnconfigured(*handler))
            applyDefaultsOf(*handler);
    }
}

void SettingsStore::restoreFactorySettings(unsigned applicationIndex)
{
    writeFactorySettingsFile();
    // There is no isUnconfigured() test here, unlike in applyFactoryDefaults(): existing
    // assignments are replaced.
    if (CAppHandler* handler = registry_.getHandler(applicationIndex))
        applyDefaultsOf(*handler);
}
