/*
 * Works out the shipped folders from the path of the launcher: two steps up give the prefix, and
 * what lies under it decides between an installed program and a build tree. Nothing is created
 * here.
 */
#include "launch/InstallLayout.h"

#include <system_error>

namespace fs = std::filesystem;

InstallLayout InstallLayout::around(const fs::path& launcher, const fs::path& userRunDirectory)
{
    // Drops the file name, then "bin": /opt/x/bin/orbidesk gives /opt/x.
    const fs::path prefix = launcher.parent_path().parent_path();
    InstallLayout layout;
    layout.webFolder = prefix / "share" / "orbidesk" / "web";
    layout.profileFolder = prefix / "share" / "orbidesk" / "profiles";
    layout.iconFolder = prefix / "share" / "icons";
    std::error_code failure;
    // With the error code passed in, a folder that is missing or cannot be examined does not throw
    // but counts as a build tree.
    if (fs::is_directory(prefix / "lib" / "orbidesk" / "plugins", failure)) {
        layout.kind = Kind::Installed;
        layout.pluginFolder = prefix / "lib" / "orbidesk" / "plugins";
        layout.defaultRunDirectory = userRunDirectory;
    } else {
        layout.kind = Kind::BuildTree;
        layout.pluginFolder = prefix / "plugins";
        layout.defaultRunDirectory = prefix / "run";
    }
    return layout;
}

InstallLayout InstallLayout::ofThisLauncher(const fs::path& userRunDirectory)
{
    std::error_code failure;
    fs::path executable = fs::read_symlink("/proc/self/exe", failure);
    // Ends in bin/orbidesk because around() strips two parts again, which leaves the working
    // directory as the prefix.
    if (failure)
        executable = fs::current_path() / "bin" / "orbidesk";
    return around(executable, userRunDirectory);
}
