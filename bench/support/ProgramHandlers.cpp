#include "bench/support/ProgramHandlers.h"

#include "settings/SettingsStore.h"
#include "ui/resources/ProgramResources.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace bench {

ProgramHandlers::ProgramHandlers(const std::vector<std::filesystem::path>& profileFolders)
    : excel_(registry_, dispatchRegistry_),
      powerPoint(registry_, dispatchRegistry_),
      word(registry_, dispatchRegistry_),
      navigator(registry_, &dispatchRegistry_),
      plugins(registry_, &dispatchRegistry_)
{
    registerProgramResources();
    plugins.loadProfiles(profileFolders);
    if (!profileFolders.empty() && plugins.getProfiles().empty())
        throw std::runtime_error("no profile was loaded from " + profileFolders.front().string());
    plugins.loadAll();
    const std::size_t expected = shippedHandlerCount + plugins.getProfiles().size();
    if (registry_.handlerCount() != expected)
        throw std::runtime_error("expected " + std::to_string(expected) + " handlers, found " +
                                 std::to_string(registry_.handlerCount()));
    SettingsStore(registry_).applyFactoryDefaults();
    registry_.setCurrentHandler(&excel_);
    registry_.setDefaultHandler(&excel_);
}

ProgramHandlers::~ProgramHandlers()
{
    // Plug-ins go first, while the dispatch registry they were given a pointer to still exists.
    plugins.unloadAll();
    dispatchRegistry_.releaseAll();
}

CAppHandler& ProgramHandlers::handler(const char* name)
{
    // The match is case-sensitive, and the first handler in registry order wins.
    for (CAppHandler* candidate : registry_) {
        if (std::strcmp(candidate->getName(), name) == 0)
            return *candidate;
    }
    throw std::runtime_error(std::string("no handler named ") + name);
}

void ProgramHandlers::fireOnEveryEvent(CAppHandler& handler, const char* functionName, unsigned axis)
{
    handler.assignAxisByName(axis, functionName, nullptr);
    AppFunction* function = handler.findFunctionByName(functionName);
    if (!function)
        throw std::runtime_error(std::string("no function ") + functionName);
    function->rate.setReload(0);
    function->rate.setCurrent(0);
}

}
