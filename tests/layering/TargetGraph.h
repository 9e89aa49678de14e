#pragma once
// The build's targets as CMake wrote them down at configure time (cmake/OrbideskTargetGraph.cmake):
// one line a fact, fields separated by tabs.
//   target <name> <type> <folder of its CMakeLists>
//   source <absolute path>        (of the target above)
//   link <name>                   (a target of this build that the target above links directly)

#include <filesystem>
#include <string>
#include <vector>

namespace layering {

struct Target {
    std::string name;
    std::string type;
    std::filesystem::path folder;
    std::vector<std::filesystem::path> sources;
    std::vector<std::string> links;

    // A library others can link (not a module loaded at run time, not a program).
    bool isLinkable() const;
};

// Throws std::runtime_error when the file cannot be read or a line is not one of the three kinds.
std::vector<Target> readTargetGraph(const std::filesystem::path& file);

}  // namespace layering
