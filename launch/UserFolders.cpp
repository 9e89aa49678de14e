/*
 * Works out the folders from the environment on each call, without creating them or checking that
 * they exist.
 */
#include "launch/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace userfolders {

namespace {

std::optional<fs::path> absoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value || fs::path(value).is_relative())
        return std::nullopt;
    return fs::path(value);
}

fs::path home()
{
    if (const auto fromEnvironment = absoluteVariable("HOME"))
        return *fromEnvironment;
    // The entry lives in static storage of the C library, so its path is copied at once. The root
    // folder is the last resort.
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? fs::path(entry->pw_dir) : fs::path("/");
}

}  // namespace

fs::path dataHome()
{
    // The argument of value_or is evaluated even when the variable is set.
    return absoluteVariable("XDG_DATA_HOME").value_or(home() / ".local" / "share");
}

fs::path configHome()
{
    return absoluteVariable("XDG_CONFIG_HOME").value_or(home() / ".config");
}

std::optional<fs::path> runtimeDirectory()
{
    return absoluteVariable("XDG_RUNTIME_DIR");
}

fs::path installedRunDirectory()
{
    return dataHome() / "orbidesk";
}

}  // namespace userfolders
