#pragma once
// Starting at login the freedesktop.org way: an entry in the user's autostart folder
// (<config home>/autostart/orbidesk.desktop) that runs the launcher with --hidden, so that the program
// waits in the background until its page is asked for.

#include "platform/errors/Expected.h"

#include <filesystem>
#include <string>

// Writes the entry (running `launcher`) into `configHome`/autostart, or removes it. Removing an entry
// that is not there succeeds. A failure saying why when the folder or file cannot be written or
// removed.
platform::Expected<void> setAutostart(bool on, const std::filesystem::path& configHome,
                                      const std::filesystem::path& launcher);

// `path` as one argument of an Exec line: as it is when it needs nothing, else quoted with the
// characters the desktop entry rules reserve escaped.
std::string execArgument(const std::string& path);
