#pragma once
// File names that come from the page. The page may only name files inside the run directory: a name
// is relative, has no "." or ".." step, does not lead outside through a symbolic link, and is no
// symbolic link itself.

#include <filesystem>
#include <optional>
#include <string_view>

namespace web {

// The absolute path of `name` inside `runDirectory` (which must exist); none when the name is empty,
// absolute, holds a NUL, a backslash or a "." or ".." step, resolves outside the run directory, or names
// a symbolic link (one that dangles included).
std::optional<std::filesystem::path> pathInsideRunDirectory(const std::filesystem::path& runDirectory,
                                                            std::string_view name);

}  // namespace web
