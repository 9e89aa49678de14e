#pragma once
// The folder a launch runs in: "Plugins" holding the built plug-ins (every library of the build's
// plug-in folder and the chosen outlook build) and "Settings" for the user's settings.

#include "launch/LaunchOptions.h"

#include <filesystem>
#include <string>

// Makes `runDirectory` with its two folders and refills "Plugins" from `pluginBuildDirectory` (older
// libraries there are removed first, so that switching the outlook build takes effect). False with
// `error` set when a folder or file cannot be made or copied.
bool prepareRunDirectory(const std::filesystem::path& runDirectory, const std::filesystem::path& pluginBuildDirectory,
                         LaunchOptions::OutlookBuild outlook, std::string& error);
