#pragma once
// Every application handler as start-up builds them: the registry, the four built-in handlers in the
// order of the application list and every plug-in of the working directory's "Plugins" folder loaded
// behind them (and the profiles of the folders given, in front of those), with the settings the main
// dialog gives a first start (the factory settings for every handler that has a block there; Excel
// selected and default).

#include "core/AppRegistry.h"
#include "handlers/automation/DispatchRegistry.h"
#include "handlers/excel/CExcelApp.h"
#include "handlers/navigator/CNavigatorApp.h"
#include "handlers/powerpoint/CPowerPointApp.h"
#include "handlers/word/CWordApp.h"
#include "pluginhost/PluginHost.h"

#include <filesystem>
#include <vector>

namespace bench {

class ProgramHandlers {
public:
    // Throws std::runtime_error when a shipped plug-in did not load, or a folder held no profile.
    explicit ProgramHandlers(const std::vector<std::filesystem::path>& profileFolders = {});
    ProgramHandlers(const ProgramHandlers&) = delete;
    ProgramHandlers& operator=(const ProgramHandlers&) = delete;
    ~ProgramHandlers();

    AppRegistry& registry() { return registry_; }
    DispatchRegistry& dispatchRegistry() { return dispatchRegistry_; }
    CExcelApp& excel() { return excel_; }
    // The handler registered under exactly that name; throws std::runtime_error when there is none.
    CAppHandler& handler(const char* name);
    // Assigns the handler's function to the axis with rate 0, so that it acts on every event that
    // passes its threshold; throws std::runtime_error when the handler has no such function.
    static void fireOnEveryEvent(CAppHandler& handler, const char* functionName, unsigned axis);

    // The built-ins and the six shipped plug-in libraries less the outlook build left out.
    static constexpr std::size_t shippedHandlerCount = 4 + 5;

private:
    AppRegistry registry_;
    DispatchRegistry dispatchRegistry_;
    CExcelApp excel_;
    CPowerPointApp powerPoint;
    CWordApp word;
    CNavigatorApp navigator;
    PluginHost plugins;
};

}
