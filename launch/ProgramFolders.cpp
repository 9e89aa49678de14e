/*
 * Works out the folders for the user's profiles and plug-ins and for LibreOffice from the
 * environment and the launch options. forLaunch gathers them into a ProgramFolders, which giveTo
 * then hands to the program.
 */
#include "launch/ProgramFolders.h"

#include "app/COrbideskApp.h"

#include "handlers/libreoffice/ConnectionSetting.h"
#include "launch/UserFolders.h"

#include <cstdlib>

namespace fs = std::filesystem;

fs::path userProfileFolder()
{
    return userfolders::configHome() / "orbidesk" / "profiles";
}

fs::path userPluginFolder()
{
    return userfolders::dataHome() / "orbidesk" / "plugins";
}

fs::path libreOfficeUserInstallation()
{
    const char* given = std::getenv("ORBIDESK_LIBREOFFICE_PROFILE");
    // A variable that is set but empty counts as not set.
    if (given != nullptr && *given != '\0')
        return fs::absolute(libreoffice::userInstallationFromText(given));
    return libreoffice::defaultUserInstallation(userfolders::configHome());
}

ProgramFolders ProgramFolders::forLaunch(const LaunchOptions& options, const fs::path& shippedProfiles)
{
    ProgramFolders folders;
    folders.userPlugins.push_back(userPluginFolder());
    // A kind of Auto counts as a real desktop here and below.
    if (options.desktop != LaunchOptions::DesktopKind::StandIn)
        folders.libreOffice = libreOfficeUserInstallation();
    if (options.desktop == LaunchOptions::DesktopKind::StandIn && !options.profiles && !options.profileFolder)
        return folders;
    folders.profiles.push_back(shippedProfiles);
    // Made absolute against the working directory of this moment, so a later change of directory
    // does not alter which folder is meant.
    folders.profiles.push_back(options.profileFolder ? fs::absolute(*options.profileFolder) : userProfileFolder());
    return folders;
}

void ProgramFolders::giveTo(COrbideskApp& program) const
{
    program.setProfileFolders(profiles);
    program.setUserPluginFolders(userPlugins);
    program.setLibreOfficeUserInstallation(libreOffice);
}
