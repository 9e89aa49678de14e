/*
 * Forwards the dialog's settings steps: the factory defaults go straight to the store, the four
 * menu commands through a SettingsCommands object built for that one call.
 */
#include "ui/SettingsMenuLink.h"

#include "settings/SettingsCommands.h"
#include "settings/SettingsStore.h"
#include "ui/CPelvaneOfficeDlg.h"

// Keeps references only, so the registry, store and file chooser must outlive this object.
SettingsMenuLink::SettingsMenuLink(AppRegistry& registry, SettingsStore& store, SettingsFileChooser& fileChooser)
    : registry(registry), store(store), fileChooser(fileChooser)
{}

void SettingsMenuLink::applyFactoryDefaults()
{
    store.applyFactoryDefaults();
}

void SettingsMenuLink::loadSettingsFromFile(CPelvaneOfficeDlg& dialog)
{
    // The temporary ends with the statement, so nothing held in it carries over to the next
    // command.
    SettingsCommands(registry, store, dialog, fileChooser).loadSettingsFromFile();
}

void SettingsMenuLink::saveSettings(CPelvaneOfficeDlg& dialog)
{
    SettingsCommands(registry, store, dialog, fileChooser).saveSettings();
}

void SettingsMenuLink::saveSettingsAs(CPelvaneOfficeDlg& dialog)
{
    SettingsCommands(registry, store, dialog, fileChooser).saveSettingsAs();
}

void SettingsMenuLink::createApplicationDefaultSettings(CPelvaneOfficeDlg& dialog)
{
    SettingsCommands(registry, store, dialog, fileChooser).createApplicationDefaultSettings();
}
