/*
 * Answers whether one top-level folder may use another, from a table with one rule per folder.
 * Both questions about use end in mayLink, which looks the rule up through ruleOf; mayInclude
 * first lets plug-ins have the contract header. The lists are not followed further: "web" may use
 * "desktop" and "desktop" may use "drivers", yet "web" may not use "drivers".
 */
#include "LayerRules.h"

#include <algorithm>

namespace layering {

namespace {

// The plug-in contract is plain C and is all a plug-in sees of the host.
constexpr std::string_view pluginContract = "pluginhost/PluginContract.h";

// The longer lists grow from the shorter ones, so a new program folder goes into `program` and
// also needs a rule of its own below. "bench" and "fuzz" stand in no list, so no other folder may
// use them.
std::vector<FolderRule> repositoryRules()
{
    const std::vector<std::string> program = {"app",      "ui",     "settings", "pluginhost",
                                              "handlers", "device", "core",     "platform"};
    std::vector<std::string> everything = program;
    everything.insert(everything.end(), {"plugins", "desktop", "drivers", "web", "launch"});
    std::vector<std::string> launcherUses = program;
    launcherUses.insert(launcherUses.end(), {"desktop", "drivers", "web"});
    std::vector<std::string> testsUse = everything;
    testsUse.push_back("tests");
    return {
        {"platform", {}},
        {"core", {"platform"}},
        {"device", {"core", "platform"}},
        {"settings", {"core", "platform"}},
        {"pluginhost", {"core", "platform"}},
        {"handlers", {"core", "platform"}},
        {"ui", {"settings", "pluginhost", "handlers", "device", "core", "platform"}},
        {"app", {"ui", "settings", "pluginhost", "handlers", "device", "core", "platform"}},
        {"plugins", {"platform"}},
        {"desktop", {"drivers", "platform"}},
        {"drivers", {"platform"}},
        {"web", {"desktop", "platform"}},
        {"launch", launcherUses},
        {"bench", testsUse},
        {"fuzz", everything},
        {"tests", testsUse},
    };
}

}  // namespace

LayerRules::LayerRules() : LayerRules(repositoryRules()) {}

LayerRules::LayerRules(std::vector<FolderRule> rules) : rules(std::move(rules)) {}

// The pointer leads into `rules` and is null for a folder without a rule.
const FolderRule* LayerRules::ruleOf(std::string_view folder) const
{
    const auto found =
        std::find_if(rules.begin(), rules.end(), [&](const FolderRule& rule) { return rule.folder == folder; });
    return found == rules.end() ? nullptr : &*found;
}

bool LayerRules::knows(std::string_view folder) const
{
    return ruleOf(folder) != nullptr;
}

// A folder may use itself without listing itself, but only if it has a rule.
bool LayerRules::mayLink(std::string_view folder, std::string_view usedFolder) const
{
    const FolderRule* rule = ruleOf(folder);
    if (!rule)
        return false;
    if (folder == usedFolder)
        return true;
    return std::find(rule->mayUse.begin(), rule->mayUse.end(), usedFolder) != rule->mayUse.end();
}

// The exception holds for this exact path; another header of "pluginhost" is refused to "plugins"
// by the table.
bool LayerRules::mayInclude(std::string_view folder, std::string_view usedFolder, std::string_view includedPath) const
{
    if (folder == "plugins" && includedPath == pluginContract)
        return true;
    return mayLink(folder, usedFolder);
}

bool LayerRules::isHeaderOnly(std::string_view includedPath)
{
    return includedPath == pluginContract;
}

}  // namespace layering
