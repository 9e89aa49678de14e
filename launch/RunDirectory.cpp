/*
 * Makes the run directory's folders, empties "Plugins" of old libraries and copies in the listed
 * ones, then the chosen outlook build. The first failure ends the work with `error` set, and what
 * was done up to then stays.
 */
#include "launch/RunDirectory.h"

#include "pluginhost/PluginHost.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool isLibrary(const fs::directory_entry& entry)
{
    return entry.is_regular_file() && isPluginFileName(entry.path().filename());
}

bool copyFile(const fs::path& from, const fs::path& folder, std::string& error)
{
    std::error_code failure;
    // A file of the same name is replaced, so a name listed twice is copied twice without an
    // error.
    fs::copy_file(from, folder / from.filename(), fs::copy_options::overwrite_existing, failure);
    if (failure)
        error = "cannot copy " + from.string() + ": " + failure.message();
    return !failure;
}

}  // namespace

bool prepareRunDirectory(const fs::path& runDirectory, const fs::path& pluginBuildDirectory,
                         LaunchOptions::OutlookBuild outlook, std::string& error)
{
    const fs::path plugins = runDirectory / "Plugins";
    std::error_code failure;
    for (const fs::path& folder : {plugins, runDirectory / "Settings"}) {
        fs::create_directories(folder, failure);
        if (failure) {
            error = "cannot make " + folder.string() + ": " + failure.message();
            return false;
        }
    }
    // The paths are gathered before anything is removed, because deleting entries while iterating
    // a folder may upset the iteration. Files that are not plug-in libraries stay.
    std::vector<fs::path> olderFiles;
    for (const auto& entry : fs::directory_iterator(plugins, failure))
        if (isLibrary(entry))
            olderFiles.push_back(entry.path());
    // A failed listing removes nothing, and the first failed removal stops the rest, which keeps
    // its error code for the message below.
    for (const fs::path& file : olderFiles)
        if (!failure)
            fs::remove(file, failure);
    if (failure) {
        error = "cannot clear " + plugins.string() + ": " + failure.message();
        return false;
    }

    std::ifstream builtList(pluginBuildDirectory / builtPluginListName);
    if (!builtList) {
        error = "cannot read " + (pluginBuildDirectory / builtPluginListName).string();
        return false;
    }
    // A name with a slash, such as "sub/a.dll", is passed over without an error.
    for (std::string name; std::getline(builtList, name);)
        if (isPluginFileName(name) && name.find('/') == std::string::npos &&
            !copyFile(pluginBuildDirectory / name, plugins, error))
            return false;
    const char* outlookFolder = outlook == LaunchOptions::OutlookBuild::Outlook97 ? "outlook97" : "outlook2000";
    const fs::path outlookLibrary = pluginBuildDirectory / outlookFolder / "outlook.dll";
    // A missing outlook library counts as success; the folder is then left without one from this
    // step.
    return !fs::exists(outlookLibrary) || copyFile(outlookLibrary, plugins, error);
}
