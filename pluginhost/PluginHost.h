#pragma once
// Loads every plug-in library of the plug-in directory at start-up, wraps each in a CPluginApp that it
// registers behind the handlers registered before, and owns those handlers until they are unloaded.
// Profiles (text files that describe a program) become CProfileApp handlers the same way. Whatever
// cannot be loaded is skipped with one line on the diagnostics stream naming the file and why; the
// program goes on as before. A loaded plug-in whose match later fails is switched off, and the user is
// told so once (PluginFaultNotice).
//
// Where a profile and a plug-in claim the same window, the profile wins: a plug-in is not asked about a
// window of a class that a loaded profile serves. Among profiles, a later one with the application name
// of an earlier one replaces it (the user's copy of a shipped profile), and a class already served by an
// earlier profile stays with that one.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "pluginhost/CPluginApp.h"
#include "pluginhost/PluginFaultNotice.h"
#include "pluginhost/profile/CProfileApp.h"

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

    // Where the lines about skipped libraries and profiles go (standard error unless told otherwise).
    void setDiagnostics(std::ostream& stream) { diagnostics = &stream; }
    // Further plug-in folders, loaded after the plug-in directory (the user's own plug-ins).
    void setUserPluginFolders(std::vector<std::filesystem::path> folders) { userPluginFolders = std::move(folders); }

    // Loads every "*.dll" of the plug-in directory (taken relative to the working directory) in file-name
    // order, then those of the user's plug-in folders. A directory that cannot be entered loads nothing.
    // The working directory is the same afterwards, whatever happened.
    void loadAll();
    // Loads every "*.profile" of the folders, each folder in file-name order, and registers a handler
    // for each good one; a folder that cannot be read loads nothing. Call it before loadAll.
    void loadProfiles(const std::vector<std::filesystem::path>& folders);
    // When the handler is one of the loaded profiles: gives it the first-start assignment its profile
    // holds, and true. False for any other handler, which is left alone.
    bool applyFirstStartSettings(CAppHandler& handler) const;
    // Every loaded profile leaves a window to another handler when `takenElsewhere` says so (a built-in
    // handler that claims it); call it after loadProfiles.
    void yieldProfilesTo(const std::function<bool(HWND window)>& takenElsewhere);
    // Deletes every loaded handler in load order. The registry keeps its pointers: nothing may consult
    // it afterwards.
    void unloadAll();
    // Loads one library (a name relative to the working directory), builds, fills and registers its
    // handler and keeps it. Null when the name is null, the file is no library, or an export is missing;
    // the library is freed again then.
    CPluginApp* loadPlugin(const char* fileName);

    const std::vector<std::unique_ptr<CPluginApp>>& getPlugins() const { return plugins; }
    const std::vector<std::unique_ptr<CProfileApp>>& getProfiles() const { return profiles; }

private:
    CPluginApp* loadLibrary(const std::string& fileName, const std::string& shownName);
    void loadFolder(const std::filesystem::path& folder, const std::string& shownFolder);
    // Whether a loaded profile serves the window's class.
    bool profileServes(HWND window) const;

    AppRegistry& registry;
    std::ostream* diagnostics;
    std::vector<std::filesystem::path> userPluginFolders;
    std::vector<std::unique_ptr<CProfileApp>> profiles;
    AutomationRecovery* automationRecovery;
    std::string directory = "Plugins";
    // Before the plug-ins, whose fault handlers post to it: it goes after them.
    PluginFaultNotice faultNotice;
    std::vector<std::unique_ptr<CPluginApp>> plugins;
};
