#pragma once
// The private folder of the running program in the session's runtime folder ($XDG_RUNTIME_DIR/orbidesk):
// its lock and the socket a second start talks to. Whoever may write there may ask for the page's
// address and end the program, so the folder must be ours alone: it is made with mode 0700, and an
// existing one that is not a folder of our own (a symbolic link, another owner) or that others may enter
// is refused rather than repaired.

#include "platform/errors/Expected.h"

#include <filesystem>

// `runtimeFolder`/orbidesk, made when missing; a failure saying why when it cannot be made or is not
// private.
platform::Expected<std::filesystem::path> openInstanceFolder(const std::filesystem::path& runtimeFolder);

// The same in $XDG_RUNTIME_DIR; a failure when that is not set.
platform::Expected<std::filesystem::path> openInstanceFolder();
