#pragma once
// The private folder of the running program in the session's runtime folder ($XDG_RUNTIME_DIR/orbidesk):
// its lock and the socket a second start talks to. Whoever may write there may ask for the page's
// address and end the program, so the folder must be ours alone: it is made with mode 0700, and an
// existing one that is not a folder of our own (a symbolic link, another owner) or that others may enter
// is refused rather than repaired.

#include <filesystem>
#include <optional>
#include <string>

// `runtimeFolder`/orbidesk, made when missing; none with `error` set when it cannot be made or is not
// private.
std::optional<std::filesystem::path> openInstanceFolder(const std::filesystem::path& runtimeFolder, std::string& error);

// The same in $XDG_RUNTIME_DIR; none with `error` set when that is not set.
std::optional<std::filesystem::path> openInstanceFolder(std::string& error);
