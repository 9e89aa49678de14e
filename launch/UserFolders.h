#pragma once
// The per-user folders of the freedesktop.org base directories, as the environment names them. A
// variable that is unset, empty or not an absolute path counts as unset, as the base directory rules
// say, and the home folder's default takes its place ($HOME, else the password database's entry).

#include <filesystem>
#include <optional>

namespace userfolders {

// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path dataHome();
// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path configHome();
// $XDG_RUNTIME_DIR; none when it is not set (it has no default).
std::optional<std::filesystem::path> runtimeDirectory();

// An installed program's run directory: <data home>/orbidesk.
std::filesystem::path installedRunDirectory();

}  // namespace userfolders
