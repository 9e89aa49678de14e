#pragma once
// The folder a launch runs in: "Plugins" holding the built plug-ins (every library of the build's
// plug-in folder and the chosen outlook build) and "Settings" for the user's settings.

#include "launch/LaunchOptions.h"
#include "platform/errors/Expected.h"

#include <filesystem>
#include <string>

// The list the build writes into its plug-in folder of the libraries it makes there, one file name a
// line. Only those are installed: a library an older build left behind (a plug-in since removed or
// moved) is not.
inline constexpr const char* builtPluginListName = "plugins.list";

// Makes `runDirectory` with its two folders and refills "Plugins" with the libraries that the list of
// `pluginBuildDirectory` names (older libraries there are removed first, so that switching the outlook
// build takes effect) and the chosen outlook build. A failure saying why when a folder or file cannot be
// made, read or copied.
platform::Expected<void> prepareRunDirectory(const std::filesystem::path& runDirectory,
                                             const std::filesystem::path& pluginBuildDirectory,
                                             LaunchOptions::OutlookBuild outlook);
