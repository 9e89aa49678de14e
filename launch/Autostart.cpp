/*
 * Turns starting at login on or off by writing or removing a desktop entry in the user's autostart
 * folder. The launcher's path goes through `execArgument`, so that blanks and special characters
 * survive in the Exec line. Failures come back as messages.
 */
#include "launch/Autostart.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

// A path made only of the listed characters is returned as it is; anything else, the empty string
// included, is quoted. So /opt/my app becomes "/opt/my app".
std::string execArgument(const std::string& path)
{
    const bool plain = !path.empty() && path.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                               "0123456789/._+-") == std::string::npos;
    if (plain)
        return path;
    // Inside quotes ", `, $ and \ take a backslash; the value as a whole is a string whose backslashes
    // are doubled once more; % starts a field code unless doubled.
    std::string quoted = "\"";
    for (const char character : path) {
        // With the character itself added below, $ ends up as \\$, a backslash as four
        // backslashes, and % as %%.
        if (character == '"' || character == '`' || character == '$')
            quoted += "\\\\";
        if (character == '\\')
            quoted += "\\\\\\";
        if (character == '%')
            quoted += '%';
        quoted += character;
    }
    return quoted + "\"";
}

platform::Expected<void> setAutostart(bool on, const fs::path& configHome, const fs::path& launcher)
{
    const fs::path folder = configHome / "autostart";
    const fs::path entry = folder / "orbidesk.desktop";
    std::error_code failure;
    if (!on) {
        // Removing an entry that does not exist is no error, so switching off twice succeeds.
        fs::remove(entry, failure);
        if (failure)
            return platform::failure("cannot remove " + entry.string() + ": " + failure.message());
        return {};
    }
    fs::create_directories(folder, failure);
    if (failure)
        return platform::failure("cannot make " + folder.string() + ": " + failure.message());
    // Written aside and moved in, so that a login never finds half an entry.
    const fs::path partial = folder / ".orbidesk.desktop.partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << "[Desktop Entry]\n"
                "Type=Application\n"
                "Name=Orbidesk\n"
                "Comment=Drives ordinary applications with a six-axis controller\n"
                "Exec="
             << execArgument(launcher.string())
             << " --hidden\n"
                "Icon=orbidesk\n"
                "Terminal=false\n"
                "X-GNOME-Autostart-enabled=true\n";
        // Closing flushes what is still buffered, so a full disk shows in the test that follows.
        file.close();
        if (!file) {
            fs::remove(partial, failure);
            return platform::failure("cannot write " + partial.string());
        }
    }
    // Both names are in the same folder, so the rename stays on one file system; it replaces an
    // existing entry.
    fs::rename(partial, entry, failure);
    if (failure)
        return platform::failure("cannot write " + entry.string() + ": " + failure.message());
    return {};
}
