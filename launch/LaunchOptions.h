#pragma once
// The launcher's command line: where to run, which driver to start (or which device to record), which
// outlook plug-in build to install, which desktop the applications are on and whether a desktop script
// drives the run.

#include "desktop/driver/SubstituteDriver.h"
#include "drivers/evdev/AxisMapping.h"
#include "launch/DeviceDriverChoice.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    enum class OutlookBuild { Outlook97, Outlook2000 };
    // Where the other applications' windows come from: the stand-in desktop, the X session, the
    // Wayland compositor, or whichever of those the session offers (DesktopChoice.h).
    enum class DesktopKind { StandIn, X11, Wayland, Auto };

    std::optional<std::filesystem::path> runDirectory;  // none: the build's "run" folder
    desktop::SubstituteDriver::Mode driver = desktop::SubstituteDriver::Mode::Present;
    // A driver for a real controller; the substitute driver is then absent.
    std::optional<DeviceDriverChoice> deviceDriver;
    drivers::AxisMapping axisMapping = drivers::AxisMapping::standard();
    std::optional<DeviceRecordingRequest> recording;  // record a device instead of running the program
    OutlookBuild outlook = OutlookBuild::Outlook2000;
    DesktopKind desktop = DesktopKind::StandIn;
    std::optional<std::string> script;  // a desktop script to run instead of waiting for a person
    bool helpWanted = false;
    // Profiles on the stand-in desktop too (a real desktop always has them), from the shipped folder and
    // the user's, or `profileFolder` in the user's folder's place.
    bool profiles = false;
    std::optional<std::filesystem::path> profileFolder;
    std::optional<std::filesystem::path> checkProfile;  // only check this profile file and say what it gives
    // Serve the browser front end on 127.0.0.1 at `port` (0: any free port).
    bool serve = false;
    int port = 0;

    // The installed program's ways (see SessionProgram). No options at all, or --hidden, start the
    // program of the session: one per user and session, serving the page; --hidden opens no browser.
    bool sessionProgram = false;
    bool hidden = false;
    bool desktopGiven = false;  // else the program of the session takes the desktop the session offers (auto)
    // Asks the running program of the session for its page (--open) or its end (--quit).
    enum class InstanceRequest { None, Open, Quit };
    InstanceRequest instanceRequest = InstanceRequest::None;
    bool printAddress = false;      // --open prints the address instead of opening it
    std::optional<bool> autostart;  // --autostart on|off
    bool versionWanted = false;
    std::optional<bool> setupLibreOffice;  // --setup-libreoffice [on|off]
};

// The options, or a failure saying what is wrong (an unknown option, a missing or bad value).
platform::Expected<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& arguments);

// What --help prints.
std::string launchUsage();
