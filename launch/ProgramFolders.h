#pragma once
// Where the program finds what comes from outside the run directory: the shipped profiles (InstallLayout
// finds them from the launcher's own place), and the user's profiles and plug-ins in the folders the XDG
// base directories name. The user's plug-ins are loaded where they are and never copied or removed.

#include "launch/LaunchOptions.h"

#include <filesystem>
#include <optional>
#include <vector>

class COrbideskApp;

// $XDG_CONFIG_HOME/orbidesk/profiles, else ~/.config/orbidesk/profiles.
std::filesystem::path userProfileFolder();
// $XDG_DATA_HOME/orbidesk/plugins, else ~/.local/share/orbidesk/plugins.
std::filesystem::path userPluginFolder();

// The LibreOffice user installation that --setup-libreoffice sets up and the program connects to:
// $ORBIDESK_LIBREOFFICE_PROFILE (a folder, or a file:// URL as -env:UserInstallation takes it), else
// LibreOffice's own default below the XDG config home.
std::filesystem::path libreOfficeUserInstallation();

struct ProgramFolders {
    std::vector<std::filesystem::path> profiles;  // shipped first: a user's profile replaces one of its name
    std::vector<std::filesystem::path> userPlugins;
    // Where the LibreOffice handlers look for their connection: on a real desktop only, where
    // LibreOffice's windows can be in front.
    std::optional<std::filesystem::path> libreOffice;

    // What the options ask for: profiles on a real desktop, or on the stand-in desktop with --profiles
    // or --profile-folder (which takes the user folder's place); the user's plug-ins always; LibreOffice
    // on a real desktop.
    static ProgramFolders forLaunch(const LaunchOptions& options, const std::filesystem::path& shippedProfiles);

    void giveTo(COrbideskApp& program) const;
};
