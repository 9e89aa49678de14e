#pragma once
// The setting in a LibreOffice user profile that makes LibreOffice accept automation connections when it
// starts: "ooSetupConnectionURL" in the profile's registrymodifications.xcu, a pipe whose name holds the
// user's id and a random part. LibreOffice creates the pipe in the temporary folder as a socket only
// its own user may connect to, under a name that other users cannot predict and so cannot take first.
//
// The setting and not an extension: it is one line that LibreOffice keeps as it keeps any other
// setting, taken back by removing it, with nothing to install or to run at LibreOffice's start (an
// extension would need unopkg and a job of its own that opens the same pipe).
//
// The file is written by LibreOffice one item a line; the edit changes our line alone and leaves every
// other line as it was. LibreOffice must not run meanwhile: it rewrites the file from what it read when
// it started.

#include <filesystem>
#include <optional>
#include <string>

namespace libreoffice {

// The user installation LibreOffice uses without -env:UserInstallation: <config home>/libreoffice/4.
std::filesystem::path defaultUserInstallation(const std::filesystem::path& configHome);
// A folder given as a path or as a file:// URL (the form of -env:UserInstallation).
std::filesystem::path userInstallationFromText(const std::string& pathOrUrl);

// The pipe name the profile in `userInstallation` makes LibreOffice listen on; none when it is not set
// up (no file, no setting, or a setting that is not a pipe of ours).
std::optional<std::string> configuredPipe(const std::filesystem::path& userInstallation);

struct SetupResult {
    bool ok = false;
    std::string message;  // what was done, or what is wrong
};

// Sets the profile up for a pipe named "orbidesk-<uid>-<random>" (kept when already set up), creating
// the file when LibreOffice never ran with that profile. Refuses a connection setting that is not ours.
SetupResult enableAutomation(const std::filesystem::path& userInstallation, unsigned userId);
// Removes our setting; a setting that is not ours is left alone and said so.
SetupResult disableAutomation(const std::filesystem::path& userInstallation);

// The socket LibreOffice makes for a pipe of that name for the user: /tmp/OSL_PIPE_<uid>_<name>.
std::filesystem::path pipeSocket(const std::string& pipeName, unsigned userId);

}  // namespace libreoffice
