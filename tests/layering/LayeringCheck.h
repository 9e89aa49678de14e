#pragma once
// The checks of the layering test over a source tree. Each returns one readable line per fault found,
// none when the tree keeps its layers.

#include "LayerRules.h"
#include "TargetGraph.h"

#include <filesystem>
#include <string>
#include <vector>

namespace layering {

// Every #include of a repository folder that the including file's folder may not use, and every folder
// with C or C++ files that has no place in the layers.
std::vector<std::string> includeFaults(const std::filesystem::path& root, const LayerRules& rules);

// Every target that links a library of a folder it may not use, links a library it includes nothing
// of, or includes a library's folder without linking it: each target links exactly what its own files
// (its sources and the headers beside them) include.
std::vector<std::string> linkFaults(const std::filesystem::path& root, const std::vector<Target>& targets,
                                    const LayerRules& rules);

// Every C or C++ file whose name breaks the naming rule: PascalCase after its type; test programs'
// sources snake_case ending in "_test.cpp" (under tests/); fuzz targets named as their targets (lower
// snake_case, under fuzz/); and main.cpp.
std::vector<std::string> fileNameFaults(const std::filesystem::path& root);

}  // namespace layering
