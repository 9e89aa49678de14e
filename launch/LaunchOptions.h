#pragma once
// The launcher's command line: where to run, which substitute driver to start, which outlook plug-in
// build to install and whether a desktop script drives the run.

#include "desktop/driver/SubstituteDriver.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    enum class OutlookBuild { Outlook97, Outlook2000 };

    std::optional<std::filesystem::path> runDirectory;  // none: the build's "run" folder
    desktop::SubstituteDriver::Mode driver = desktop::SubstituteDriver::Mode::Present;
    OutlookBuild outlook = OutlookBuild::Outlook2000;
    // Install the plug-ins for Linux programs and their defaults too: for the real desktop, where those
    // programs run. No option sets it yet; the stand-in desktop runs without them.
    bool installLinuxPlugins = false;
    std::optional<std::string> script;  // a desktop script to run instead of waiting for a person
    bool helpWanted = false;
    // Serve the browser front end on 127.0.0.1 at `port` (0: any free port).
    bool serve = false;
    int port = 0;
};

// The options, or none with `error` saying what is wrong (an unknown option, a missing or bad value).
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& arguments, std::string& error);

// What --help prints.
std::string launchUsage();
