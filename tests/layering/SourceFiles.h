#pragma once
// The C and C++ files of a source tree and what they include.

#include <filesystem>
#include <string>
#include <vector>

namespace layering {

// Every .c, .cpp, .h and .hpp file below `root`, relative to it, in name order. Hidden folders, build
// folders ("build*" at the top) and node_modules are passed over. Throws std::filesystem::filesystem_error
// when the tree cannot be read.
std::vector<std::filesystem::path> sourceFilesBelow(const std::filesystem::path& root);

// Whether the file is C or C++ source or header, by its extension.
bool isSourceFile(const std::filesystem::path& file);

// The top-level folders of `root` that the scan enters, in name order.
std::vector<std::string> topFoldersOf(const std::filesystem::path& root);

// The paths of the file's #include lines, quoted and angled, as written. Empty for a file that cannot
// be read.
std::vector<std::string> includesOf(const std::filesystem::path& file);

// The first component of a relative path ("core" for "core/AppRegistry.h"); empty for a bare name.
std::string topFolderOf(const std::filesystem::path& relative);

}  // namespace layering
