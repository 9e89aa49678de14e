#pragma once
// The folder a launch runs in: "Plugins" holding the built plug-ins (every library of the build's
// plug-in folder and the chosen outlook build; for the real desktop also the plug-ins for Linux programs
// with their defaults) and "Settings" for the user's settings.

#include "launch/LaunchOptions.h"

#include <filesystem>
#include <string>

// Makes `runDirectory` with its two folders and refills "Plugins" from `pluginBuildDirectory` (older
// libraries and plug-in defaults there are removed first, so that switching the outlook build takes
// effect and a stand-in run after a real one has none of the Linux plug-ins). False with `error` set
// when a folder or file cannot be made or copied.
bool prepareRunDirectory(const std::filesystem::path& runDirectory, const std::filesystem::path& pluginBuildDirectory,
                         LaunchOptions::OutlookBuild outlook, std::string& error);

// The same, then, when the options ask for it, installLinuxPlugins.
bool prepareRunDirectory(const std::filesystem::path& runDirectory, const std::filesystem::path& pluginBuildDirectory,
                         const LaunchOptions& options, std::string& error);

// Copies the plug-ins for Linux programs (the libraries of the "linux" folder of `pluginBuildDirectory`)
// and their defaults file "plugin-defaults.pdk" into the "Plugins" folder of a prepared run directory.
// False with `error` set when the folder cannot be read or a file cannot be copied (the defaults file
// missing included).
bool installLinuxPlugins(const std::filesystem::path& runDirectory, const std::filesystem::path& pluginBuildDirectory,
                         std::string& error);
