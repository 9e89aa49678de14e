#pragma once
// The stand-in applications running on the desktop, started and stopped by name as a desktop script
// does: "start <app> [variant]", "stop <app>". One instance of each application at a time.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/apps/StandInCatalog.h"

namespace desktop {

class RunningStandIns {
public:
    RunningStandIns(const StandInCatalog& catalog, Trace& trace);
    RunningStandIns(const RunningStandIns&) = delete;
    RunningStandIns& operator=(const RunningStandIns&) = delete;

    // Starts the application; false for an unknown name or variant, or when it runs already.
    bool start(const std::string& name, const std::string& variant = "");
    // Stops it, destroying its windows; false when it is not running.
    bool stop(const std::string& name);
    // The running application of that name, or null.
    StandInApp* find(const std::string& name) const;
    const StandInCatalog& kinds() const { return catalog; }
    // Every running application, in name order.
    std::vector<const StandInApp*> all() const;

private:
    const StandInCatalog& catalog;
    Trace& trace;
    std::map<std::string, std::unique_ptr<StandInApp>> running;
};

}
