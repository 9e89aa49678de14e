/*
 * Readies a run directory: makes its folders, clears old plug-in libraries out of Plugins and
 * copies in the built ones with the chosen outlook build. The steps run in that order and the
 * first reported failure ends them, so a failed call can leave Plugins partly filled.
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

platform::Expected<void> copyFile(const fs::path& from, const fs::path& folder)
{
    std::error_code failure;
    fs::copy_file(from, folder / from.filename(), fs::copy_options::overwrite_existing, failure);
    if (failure)
        return platform::failure("cannot copy " + from.string() + ": " + failure.message());
    return {};
}

}  // namespace

platform::Expected<void> prepareRunDirectory(const fs::path& runDirectory, const fs::path& pluginBuildDirectory,
                                             LaunchOptions::OutlookBuild outlook)
{
    const fs::path plugins = runDirectory / "Plugins";
    std::error_code failure;
    for (const fs::path& folder : {plugins, runDirectory / "Settings"}) {
        // A folder that is already there is no error, so the same directory can be prepared again.
        fs::create_directories(folder, failure);
        if (failure) {
            return platform::failure("cannot make " + folder.string() + ": " + failure.message());
        }
    }
    // Collected first and removed afterwards, so the folder does not change while it is being
    // listed. Files that are not plug-in libraries stay.
    std::vector<fs::path> olderFiles;
    for (const auto& entry : fs::directory_iterator(plugins, failure))
        if (isLibrary(entry))
            olderFiles.push_back(entry.path());
    // Stops at the first failure; a later successful remove would clear the error code and hide
    // it.
    for (const fs::path& file : olderFiles)
        if (!failure)
            fs::remove(file, failure);
    if (failure) {
        return platform::failure("cannot clear " + plugins.string() + ": " + failure.message());
    }

    std::ifstream builtList(pluginBuildDirectory / builtPluginListName);
    if (!builtList) {
        return platform::failure("cannot read " + (pluginBuildDirectory / builtPluginListName).string());
    }
    // A name with a "/" is passed over, so a line like "outlook97/outlook.dll" would not be copied
    // here; that choice is made below.
    for (std::string name; std::getline(builtList, name);)
        if (isPluginFileName(name) && name.find('/') == std::string::npos)
            if (auto copied = copyFile(pluginBuildDirectory / name, plugins); !copied)
                return copied;
    const char* outlookFolder = outlook == LaunchOptions::OutlookBuild::Outlook97 ? "outlook97" : "outlook2000";
    const fs::path outlookLibrary = pluginBuildDirectory / outlookFolder / "outlook.dll";
    // A build without this library is accepted and counts as success.
    if (!fs::exists(outlookLibrary))
        return {};
    return copyFile(outlookLibrary, plugins);
}
