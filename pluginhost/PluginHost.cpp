#include "pluginhost/PluginHost.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "core/AppRegistry.h"
#include "platform/files/WorkingDirectoryGuard.h"
#include "platform/window/Window.h"
#include "pluginhost/PluginExports.h"
#include "pluginhost/profile/ProfileReader.h"

#include <iostream>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view profileExtension = ".profile";

// Only regular files (or links to one) are offered to the loaders: opening a pipe or a device named
// "*.dll" would wait for a writer forever instead of failing.
std::vector<std::string> fileNamesIn(const fs::path& folder, bool (*wanted)(const fs::path& name))
{
    std::vector<std::string> names;
    std::error_code error;
    // The error-code overloads keep a bad folder from throwing: one that cannot be opened gives an
    // empty list, and a failure midway ends the loop with the names found so far.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path name = entry->path().filename();
        std::error_code typeError;
        if (wanted(name) && entry->is_regular_file(typeError))
            names.push_back(name.string());
    }
    // Directory order is unspecified, and load order decides which handler is registered first and
    // which profile replaces another. The comparison is by character code, so "B.dll" comes before
    // "a.dll".
    std::sort(names.begin(), names.end());
    return names;
}

bool isProfileFileName(const fs::path& name)
{
    // Case counts here, unlike for plug-ins: "x.PROFILE" is passed over. So is a file named just
    // ".profile", which std::filesystem regards as having no extension.
    return name.extension() == profileExtension;
}

// The window's class (at most 255 characters); empty for a null or destroyed window.
std::string windowClassName(HWND window)
{
    char buffer[256] = {};
    const int length = window != nullptr ? GetClassNameA(window, buffer, sizeof buffer) : 0;
    return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

AppFunction noActionFunction()
{
    AppFunction function;
    function.setName("No Action");
    function.rate.setCurrent(0);
    function.rate.setReload(0);
    return function;
}

AppFunction pluginFunction(const PluginFunctionDesc& record)
{
    AppFunction function;
    function.threshold = record.threshold;
    function.setName(record.name);
    function.setText(record.text);
    function.rate.setCurrent(record.rate);
    function.rate.setReload(record.rate);
    // The plug-in's own function is not installed as the handler; it is kept beside it in
    // pluginHandler, and calls go to pluginTrampoline.
    function.handler = pluginTrampoline;
    function.pluginHandler = record.handler;
    return function;
}

// Asks the plug-in for its name and records and fills the handler with them.
void describePlugin(CPluginApp& handler, const PluginExports& exports)
{
    // Zero-filled, so a plug-in that writes nothing leaves an empty name.
    char applicationName[PLUGIN_APPLICATION_NAME_SIZE] = {};
    exports.getApplicationName(applicationName, PLUGIN_APPLICATION_NAME_SIZE);
    // A name that fills the buffer is cut rather than read beyond it.
    applicationName[PLUGIN_APPLICATION_NAME_SIZE - 1] = '\0';

    const int count = exports.getNrofFunctions();
    std::vector<PluginFunctionDesc> records(count > 0 ? static_cast<std::size_t>(count) : 0);
    exports.getFunctions(records.data(), count);

    // Goes in first to take index 0, which puts the plug-in's record n at n + 1: three records
    // make a list of four.
    handler.addFunction(noActionFunction());
    for (const PluginFunctionDesc& record : records)
        handler.addFunction(pluginFunction(record));
    handler.setName(applicationName);
}

}

bool isPluginFileName(const std::filesystem::path& name)
{
    std::string extension = name.extension().string();
    // The parameter is unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".dll";
}

PluginHost::PluginHost(AppRegistry& registry, AutomationRecovery* automationRecovery)
    : registry(registry), diagnostics(&std::cerr), automationRecovery(automationRecovery)
{}

PluginHost::~PluginHost() = default;

CPluginApp* PluginHost::loadPlugin(const char* fileName)
{
    // Checked here because building a std::string from a null pointer is undefined.
    if (fileName == nullptr)
        return nullptr;
    return loadLibrary(fileName, fileName);
}

// fileName is what gets opened, relative to the current directory; shownName appears only in the
// diagnostic, so that loadFolder can name the folder it has entered.
CPluginApp* PluginHost::loadLibrary(const std::string& fileName, const std::string& shownName)
{
    std::string refusal;
    PluginLibrary library = PluginLibrary::open(fileName, &refusal);
    const std::optional<PluginExports> exports =
        library ? PluginExports::bind(library, &refusal) : std::optional<PluginExports>();
    if (!exports) {
        *diagnostics << "orbidesk: plug-in " << shownName << " skipped: " << refusal << '\n';
        return nullptr;
    }

    std::unique_ptr<CPluginApp> handler;
    try {
        handler = std::make_unique<CPluginApp>(automationRecovery);
        // Moving the library hands over the same handle, so the addresses already in exports stay
        // good. From here the handler owns it, and leaving through either catch closes the library
        // again.
        handler->library = std::move(library);
        describePlugin(*handler, *exports);
        // Makes room before registration, so that the push_back below cannot throw. If it did, the
        // handler would be destroyed while the registry still pointed to it.
        plugins.reserve(plugins.size() + 1);
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
    handler->pluginMatch = exports->match;
    handler->pluginInitialize = exports->initialize;
    handler->onMatchFault = [this](CPluginApp& plugin) { faultNotice.post(plugin.getName()); };
    handler->windowTakenElsewhere = [this](HWND window) { return profileServes(window); };
    // The registry's pointer survives the move into the vector, and later growth of it, since only
    // the unique_ptr moves and not the handler.
    registry.registerHandler(handler.get());
    plugins.push_back(std::move(handler));
    return plugins.back().get();
}

void PluginHost::loadAll()
{
    loadFolder(directory, directory);
    // Each loadFolder call restores the working directory, so a relative user folder is resolved
    // from the starting directory, not from inside the previous one.
    for (const fs::path& folder : userPluginFolders)
        loadFolder(folder, folder.string());
}

void PluginHost::loadFolder(const fs::path& folder, const std::string& shownFolder)
{
    // The working directory comes back when the scan ends, however it ends.
    const WorkingDirectoryGuard restoreStartDirectory;
    std::error_code error;
    // Entering the folder lets the libraries be opened by bare file name; the diagnostics still
    // show the joined path, such as "Plugins/a.dll".
    fs::current_path(folder, error);
    if (error)
        return;
    for (const std::string& name : fileNamesIn(".", isPluginFileName))
        loadLibrary(name, (fs::path(shownFolder) / name).string());
}

void PluginHost::loadProfiles(const std::vector<fs::path>& folders)
{
    // Nothing is registered while files are being read, so a profile that is replaced by a later
    // one of the same name never reaches the registry.
    std::vector<std::unique_ptr<CProfileApp>> read;
    for (const fs::path& folder : folders) {
        for (const std::string& name : fileNamesIn(folder, isProfileFileName)) {
            const std::string file = (folder / name).string();
            ProfileReadResult result = readProfileFile(file);
            if (!result.profile) {
                *diagnostics << "orbidesk: profile skipped: " << result.diagnostic(file) << '\n';
                continue;
            }
            auto handler = std::make_unique<CProfileApp>(std::move(*result.profile), file);
            const auto sameName = std::ranges::find_if(read, [&](const auto& earlier) {
                return earlier->profile().applicationName == handler->profile().applicationName;
            });
            // The replacement takes over the earlier one's position: reading A, B and then a
            // second A leaves the second A ahead of B.
            if (sameName != read.end())
                *sameName = std::move(handler);
            else
                read.push_back(std::move(handler));
        }
    }
    for (std::unique_ptr<CProfileApp>& handler : read) {
        for (const std::string& className : handler->profile().classes) {
            const auto earlier =
                std::ranges::find_if(profiles, [&](const auto& loaded) { return loaded->profile().serves(className); });
            if (earlier != profiles.end()) {
                *diagnostics << "orbidesk: profile " << handler->file() << ": the class " << className
                             << " stays with \"" << (*earlier)->getName() << "\" (" << (*earlier)->file() << ")\n";
                handler->dropClass(className);
            }
        }
        registry.registerHandler(handler.get());
        profiles.push_back(std::move(handler));
    }
}

bool PluginHost::applyFirstStartSettings(CAppHandler& handler) const
{
    for (const std::unique_ptr<CProfileApp>& profile : profiles) {
        // Compares addresses, so a handler this host does not own as a profile is recognised
        // without a cast and left untouched.
        if (profile.get() == &handler) {
            profile->applyFirstStartSettings();
            return true;
        }
    }
    return false;
}

void PluginHost::yieldProfilesTo(const std::function<bool(HWND window)>& takenElsewhere)
{
    for (const auto& profile : profiles)
        profile->windowTakenElsewhere = takenElsewhere;
}

// Plug-in handlers reach this through windowTakenElsewhere. It looks at the profiles loaded at the
// time of the call, not at those present when the plug-in was loaded.
bool PluginHost::profileServes(HWND window) const
{
    if (profiles.empty())
        return false;
    const std::string className = windowClassName(window);
    return std::ranges::any_of(profiles, [&](const auto& profile) { return profile->profile().serves(className); });
}

void PluginHost::unloadAll()
{
    // Reset one by one because vector::clear does not promise an order of destruction.
    for (std::unique_ptr<CPluginApp>& plugin : plugins)
        plugin.reset();
    plugins.clear();
    profiles.clear();
}
