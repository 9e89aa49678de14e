#pragma once
// Writing a file so that it is never left half-written: the new contents go to a fresh file in the same
// folder, reach the disk, and only then take the old file's place by a rename. A failure at any step
// removes the fresh file and leaves the old one exactly as it was.

#include <filesystem>
#include <string_view>

// Replaces (or creates) the file at `path` with `contents`. Returns false when the folder cannot take a
// new file, the write or flush fails, or the rename fails; the old file is then untouched.
bool replaceFileContents(const std::filesystem::path& path, std::string_view contents);
