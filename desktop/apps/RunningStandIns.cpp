/*
 * Owns the running applications in a map from name to instance, so erasing an entry destroys the
 * application and its windows.
 */
#include "desktop/apps/RunningStandIns.h"

namespace desktop {

// Both references are kept, so the catalog and the trace must outlive this object.
RunningStandIns::RunningStandIns(const StandInCatalog& catalog, Trace& trace) : catalog(catalog), trace(trace) {}

bool RunningStandIns::start(const std::string& name, const std::string& variant)
{
    if (running.contains(name))
        return false;
    std::unique_ptr<StandInApp> app = catalog.create(name, variant, trace);
    if (app == nullptr)
        return false;
    running.emplace(name, std::move(app));
    return true;
}

bool RunningStandIns::stop(const std::string& name)
{
    return running.erase(name) > 0;
}

// The map keeps ownership: the pointer is good until the application is stopped.
StandInApp* RunningStandIns::find(const std::string& name) const
{
    const auto found = running.find(name);
    return found != running.end() ? found->second.get() : nullptr;
}

std::vector<const StandInApp*> RunningStandIns::all() const
{
    std::vector<const StandInApp*> apps;
    for (const auto& [name, app] : running)
        apps.push_back(app.get());
    return apps;
}

}
