#pragma once
// Whole settings files: the five header lines (mark, allow-switch flag, default receiving application)
// followed by one block per registered handler. Each operation opens and closes the file itself and
// reports nothing to the user; a file that cannot be opened, or whose first line lacks "Planodeck",
// changes nothing.

#include <filesystem>

class AppRegistry;
class CAppHandler;

// Writes every handler's block in registry order. The old file is replaced only once the new one is
// completely on disk, so a failed save leaves it as it was.
void saveSettingsFile(const std::filesystem::path& path, const AppRegistry& registry);

// Reads the allow-switch flag, every block into the first handler whose name contains the block's
// name or is contained in it, and finally the default receiving application (cleared by "__NONE__" or
// a name no handler matches). Reading stops at the first fault; what was read before it stays.
void loadSettingsFile(const std::filesystem::path& path, AppRegistry& registry);

// Reads the allow-switch flag and the first block named exactly like `handler` into it.
void loadApplicationFromFile(const std::filesystem::path& path, AppRegistry& registry, CAppHandler& handler);

// Whether the file holds a block named exactly like `handler`. Like loadApplicationFromFile it takes
// the allow-switch flag from the file.
bool fileHasApplication(const std::filesystem::path& path, AppRegistry& registry, const CAppHandler& handler);
