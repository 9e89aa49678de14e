#include "pluginhost/PluginHost.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "core/AppRegistry.h"
#include "platform/files/WorkingDirectoryGuard.h"
#include "pluginhost/PluginExports.h"

namespace {

namespace fs = std::filesystem;

// The plug-in pattern "*.dll", compared without regard to case as the pattern always was.
bool isPluginFileName(const fs::path& name)
{
    std::string extension = name.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".dll";
}

// Only regular files (or links to one) are offered to the loader: opening a pipe or a device named
// "*.dll" would wait for a writer forever instead of failing.
std::vector<std::string> pluginFileNames()
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(".", error), end; !error && entry != end; entry.increment(error)) {
        const fs::path name = entry->path().filename();
        std::error_code typeError;
        if (isPluginFileName(name) && entry->is_regular_file(typeError))
            names.push_back(name.string());
    }
    std::sort(names.begin(), names.end());
    return names;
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
    function.handler = pluginTrampoline;
    function.pluginHandler = record.handler;
    return function;
}

// Asks the plug-in for its name and records and fills the handler with them.
void describePlugin(CPluginApp& handler, const PluginExports& exports)
{
    char applicationName[PLUGIN_APPLICATION_NAME_SIZE] = {};
    exports.getApplicationName(applicationName, PLUGIN_APPLICATION_NAME_SIZE);
    // A name that fills the buffer is cut rather than read beyond it.
    applicationName[PLUGIN_APPLICATION_NAME_SIZE - 1] = '\0';

    const int count = exports.getNrofFunctions();
    std::vector<PluginFunctionDesc> records(count > 0 ? static_cast<std::size_t>(count) : 0);
    exports.getFunctions(records.data(), count);

    handler.addFunction(noActionFunction());
    for (const PluginFunctionDesc& record : records)
        handler.addFunction(pluginFunction(record));
    handler.setName(applicationName);
}

}

bool isPluginFileName(const std::filesystem::path& name)
{
    std::string extension = name.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".dll";
}

PluginHost::PluginHost(AppRegistry& registry, AutomationRecovery* automationRecovery)
    : registry(registry), automationRecovery(automationRecovery)
{}

PluginHost::~PluginHost() = default;

CPluginApp* PluginHost::loadPlugin(const char* fileName)
{
    if (fileName == nullptr)
        return nullptr;
    PluginLibrary library = PluginLibrary::open(fileName);
    if (!library)
        return nullptr;
    const std::optional<PluginExports> exports = PluginExports::bind(library);
    if (!exports)
        return nullptr;

    std::unique_ptr<CPluginApp> handler;
    try {
        handler = std::make_unique<CPluginApp>(automationRecovery);
        handler->library = std::move(library);
        describePlugin(*handler, *exports);
        plugins.reserve(plugins.size() + 1);
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
    handler->pluginMatch = exports->match;
    handler->pluginInitialize = exports->initialize;
    handler->onMatchFault = [this](CPluginApp& plugin) { faultNotice.post(plugin.getName()); };
    registry.registerHandler(handler.get());
    plugins.push_back(std::move(handler));
    return plugins.back().get();
}

void PluginHost::loadAll()
{
    // The working directory comes back when the scan ends, however it ends.
    const WorkingDirectoryGuard restoreStartDirectory;
    std::error_code error;
    fs::current_path(directory, error);
    if (error)
        return;
    for (const std::string& name : pluginFileNames())
        loadPlugin(name.c_str());
}

void PluginHost::unloadAll()
{
    for (std::unique_ptr<CPluginApp>& plugin : plugins)
        plugin.reset();
    plugins.clear();
}
