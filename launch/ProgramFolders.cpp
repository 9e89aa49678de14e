#include "launch/ProgramFolders.h"

#include "app/COrbideskApp.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// The XDG base folder in `variable` when it is an absolute path, else `fallback` below the home folder;
// empty when there is neither.
fs::path baseFolder(const char* variable, const char* fallbackBelowHome)
{
    const char* value = std::getenv(variable);
    if (value != nullptr && fs::path(value).is_absolute())
        return value;
    const char* home = std::getenv("HOME");
    if (home == nullptr || !fs::path(home).is_absolute())
        return {};
    return fs::path(home) / fallbackBelowHome;
}

}  // namespace

fs::path shippedProfileFolder(const fs::path& launcherFolder)
{
    return (launcherFolder / ".." / "share" / "orbidesk" / "profiles").lexically_normal();
}

fs::path userProfileFolder()
{
    const fs::path base = baseFolder("XDG_CONFIG_HOME", ".config");
    return base.empty() ? base : base / "orbidesk" / "profiles";
}

fs::path userPluginFolder()
{
    const fs::path base = baseFolder("XDG_DATA_HOME", ".local/share");
    return base.empty() ? base : base / "orbidesk" / "plugins";
}

ProgramFolders ProgramFolders::forLaunch(const LaunchOptions& options, const fs::path& launcherFolder)
{
    ProgramFolders folders;
    const fs::path userPlugins = userPluginFolder();
    if (!userPlugins.empty())
        folders.userPlugins.push_back(userPlugins);
    if (options.desktop == LaunchOptions::DesktopKind::StandIn && !options.profiles && !options.profileFolder)
        return folders;
    folders.profiles.push_back(shippedProfileFolder(launcherFolder));
    const fs::path userProfiles = options.profileFolder ? fs::absolute(*options.profileFolder) : userProfileFolder();
    if (!userProfiles.empty())
        folders.profiles.push_back(userProfiles);
    return folders;
}

void ProgramFolders::giveTo(COrbideskApp& program) const
{
    program.setProfileFolders(profiles);
    program.setUserPluginFolders(userPlugins);
}
