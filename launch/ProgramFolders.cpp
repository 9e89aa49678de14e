/*
 * Turns the launch options into two ordered folder lists and hands them to the program object,
 * without checking that a folder exists.
 */
#include "launch/ProgramFolders.h"

#include "app/COrbideskApp.h"

#include "launch/UserFolders.h"

namespace fs = std::filesystem;

fs::path userProfileFolder()
{
    return userfolders::configHome() / "orbidesk" / "profiles";
}

fs::path userPluginFolder()
{
    return userfolders::dataHome() / "orbidesk" / "plugins";
}

ProgramFolders ProgramFolders::forLaunch(const LaunchOptions& options, const fs::path& shippedProfiles)
{
    ProgramFolders folders;
    folders.userPlugins.push_back(userPluginFolder());
    // Returning here leaves `profiles` empty, and giveTo passes that empty list on.
    if (options.desktop == LaunchOptions::DesktopKind::StandIn && !options.profiles && !options.profileFolder)
        return folders;
    folders.profiles.push_back(shippedProfiles);
    // A relative folder is resolved against the working directory of this moment, so a later
    // change of directory does not move it.
    folders.profiles.push_back(options.profileFolder ? fs::absolute(*options.profileFolder) : userProfileFolder());
    return folders;
}

void ProgramFolders::giveTo(COrbideskApp& program) const
{
    program.setProfileFolders(profiles);
    program.setUserPluginFolders(userPlugins);
}
