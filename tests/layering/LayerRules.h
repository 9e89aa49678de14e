#pragma once
// The layers of the repository as folders, and what each folder's code may use, by #include and by
// CMake link. Arrows point down only: app -> ui -> settings/pluginhost/handlers/device -> core ->
// platform. The drivers sit over the platform only, the stand-in desktop over the platform and the
// drivers (its substitute driver serves their contract), the front end over the platform and the
// desktop it shows; the launcher sits over all of them and the program. Plug-ins use
// the platform, their shared helper and the plug-in contract header, nothing else of the program.
// Tests, benchmarks and fuzz targets use what they exercise; nothing uses them.

#include <string>
#include <string_view>
#include <vector>

namespace layering {

struct FolderRule {
    std::string folder;
    std::vector<std::string> mayUse;
};

class LayerRules {
public:
    // The rules of this repository.
    LayerRules();
    explicit LayerRules(std::vector<FolderRule> rules);

    // Whether `folder` (a top-level folder of the repository) has a place in the layers.
    bool knows(std::string_view folder) const;
    // Whether code in `folder` may include `includedPath` ("core/AppRegistry.h"), which lies in
    // `usedFolder`. False for a folder without a place in the layers.
    bool mayInclude(std::string_view folder, std::string_view usedFolder, std::string_view includedPath) const;
    // Whether a target whose CMakeLists lies in `folder` may link a library of `usedFolder`.
    bool mayLink(std::string_view folder, std::string_view usedFolder) const;
    // Headers that need no link to be used: plain declarations shared with code outside the program.
    static bool isHeaderOnly(std::string_view includedPath);

private:
    const FolderRule* ruleOf(std::string_view folder) const;

    std::vector<FolderRule> rules;
};

}  // namespace layering
