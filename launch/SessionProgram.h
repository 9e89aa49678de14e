#pragma once
// The program of the session: the one Orbidesk per user and session that a plain `orbidesk` starts, and
// what a second start does instead of starting another one.
//
// The first start takes the lock of its instance folder (InstanceFolder, InstanceLock), serves the page,
// answers later starts on the folder's socket (InstanceServer) and shows its tray icon (TrayItem);
// unless started --hidden it opens its page in the browser. A later start finds the lock taken and asks the running one
// for a fresh address to open (--open), or to end (--quit).

#include "launch/InstanceLock.h"
#include "launch/LaunchOptions.h"
#include "launch/ServeSession.h"

#include <filesystem>
#include <iosfwd>
#include <optional>

// A start as the program of the session (options.sessionProgram). The first one gets its instance
// folder and holds its lock from now on; a later one (the lock is taken) asks the running program to
// open its page, unless --hidden, and gets none, with the exit code for the launcher in `exitCode` (as
// when the folder cannot be had).
struct SessionClaim {
    std::filesystem::path instanceFolder;
    InstanceLock lock;
};
std::optional<SessionClaim> claimSession(const LaunchOptions& options, int& exitCode, std::ostream& out,
                                         std::ostream& errors);

// Attaches the instance server and the tray icon (its icons looked up in `iconThemePath` too) to the
// running front end and, when `openBrowser`, opens the page.
FrontEndAttachment attachSessionProgram(const std::filesystem::path& instanceFolder, bool openBrowser,
                                        const std::filesystem::path& iconThemePath, std::ostream& errors);

// --open and --quit: asks the running program. --open opens the fresh address in the browser (or prints
// it, --print-address); --quit waits until the program has ended. 0 when done, 1 with the reason on
// `errors` when none runs or it could not be asked.
int askRunningProgram(const LaunchOptions& options, std::ostream& out, std::ostream& errors);
