#pragma once
// The desktop a launch runs on: the one the options name, or with --desktop auto the one the session
// offers: the Wayland compositor when WAYLAND_DISPLAY names one with both protocols we need, else the
// X session when DISPLAY is set, else the stand-in desktop.

#include "launch/LaunchOptions.h"
#include "launch/RealDesktop.h"

#include <memory>
#include <optional>
#include <string>

struct DesktopChoice {
    LaunchOptions::DesktopKind kind = LaunchOptions::DesktopKind::StandIn;  // never Auto
    std::unique_ptr<RealDesktop> realDesktop;                               // null on the stand-in desktop
    // For auto, a line for the user saying which desktop and why; empty otherwise.
    std::string notice;
};

// Opens the desktop `wanted` names; a failure naming the cause when a named real desktop cannot be had
// (auto always finds one: the stand-in desktop at worst).
platform::Expected<DesktopChoice> chooseDesktop(LaunchOptions::DesktopKind wanted);
