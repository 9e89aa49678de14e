#pragma once
// Where the launcher's shipped files are, found from where the launcher itself is, so that the build
// tree, an install prefix and a package unpacked anywhere all work without a path fixed at build time.
//
//   build tree:     build/bin/orbidesk, build/plugins, build/share/orbidesk/{web,profiles}, build/run
//   installed:      P/bin/orbidesk, P/lib/orbidesk/plugins, P/share/orbidesk/{web,profiles}
//
// An installed program keeps its run directory per user (see UserFolders), a build its "run" folder.

#include <filesystem>

struct InstallLayout {
    enum class Kind { BuildTree, Installed };

    Kind kind = Kind::BuildTree;
    std::filesystem::path pluginFolder;
    std::filesystem::path webFolder;
    std::filesystem::path profileFolder;
    std::filesystem::path iconFolder;  // share/icons, a theme folder for the tray
    // Where a launch runs when --run-dir does not say: build/run, or the user's data folder.
    std::filesystem::path defaultRunDirectory;

    // The layout around the launcher at `launcher`: installed when its prefix has lib/orbidesk/plugins,
    // else the build tree. `userRunDirectory` is what an installed program runs in.
    static InstallLayout around(const std::filesystem::path& launcher, const std::filesystem::path& userRunDirectory);
    // The layout around this process's own executable (/proc/self/exe); the working directory stands in
    // for its prefix when the kernel does not say.
    static InstallLayout ofThisLauncher(const std::filesystem::path& userRunDirectory);
};
