/*
 * Builds the set of handlers in the order its parts depend on: resources first, then the plug-ins,
 * a check of the count, the factory settings, and last the selection of Excel. The registries are
 * declared before the handlers that refer to them, so they outlive them on destruction.
 */
#include "bench/support/ProgramHandlers.h"

#include "settings/SettingsStore.h"
#include "ui/resources/ProgramResources.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace bench {

ProgramHandlers::ProgramHandlers()
    : excel_(registry_, dispatchRegistry_),
      powerPoint(registry_, dispatchRegistry_),
      word(registry_, dispatchRegistry_),
      navigator(registry_, &dispatchRegistry_),
      plugins(registry_, &dispatchRegistry_)
{
    registerProgramResources();
    plugins.loadAll();
    if (registry_.handlerCount() != shippedHandlerCount)
        throw std::runtime_error("expected " + std::to_string(shippedHandlerCount) + " handlers, found " +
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

}
