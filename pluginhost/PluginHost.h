#pragma once
// Loads every plug-in library of the plug-in directory at start-up, wraps each in a CPluginApp that it
// registers behind the handlers registered before, and owns those handlers until they are unloaded.
// Failures while loading are silent: whatever cannot be loaded as a plug-in is skipped. A loaded plug-in
// whose match later fails is switched off, and the user is told so once (PluginFaultNotice).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pluginhost/CPluginApp.h"
#include "pluginhost/PluginFaultNotice.h"

class AppRegistry;

// The plug-in pattern "*.dll", compared without regard to case as the pattern always was. Whatever fills
// a plug-in folder uses the same rule, so that what it clears and what the loader loads are the same.
bool isPluginFileName(const std::filesystem::path& name);

class PluginHost {
public:
    // `automationRecovery` is handed to every plug-in handler.
    explicit PluginHost(AppRegistry& registry, AutomationRecovery* automationRecovery = nullptr);
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;
    // Deletes the handlers still loaded, freeing their libraries.
    virtual ~PluginHost();

    // Loads every "*.dll" of the plug-in directory (taken relative to the working directory) in file-name
    // order. A directory that cannot be entered loads nothing. The working directory is the same
    // afterwards, whatever happened.
    void loadAll();
    // Deletes every loaded handler in load order. The registry keeps its pointers: nothing may consult
    // it afterwards.
    void unloadAll();
    // Loads one library (a name relative to the working directory), builds, fills and registers its
    // handler and keeps it. Null when the name is null, the file is no library, or an export is missing;
    // the library is freed again then.
    CPluginApp* loadPlugin(const char* fileName);

    const std::vector<std::unique_ptr<CPluginApp>>& getPlugins() const { return plugins; }

private:
    AppRegistry& registry;
    AutomationRecovery* automationRecovery;
    std::string directory = "Plugins";
    // Before the plug-ins, whose fault handlers post to it: it goes after them.
    PluginFaultNotice faultNotice;
    std::vector<std::unique_ptr<CPluginApp>> plugins;
};
