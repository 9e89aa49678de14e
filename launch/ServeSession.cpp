#include "launch/ServeSession.h"

#include "app/COrbideskApp.h"
#include "core/CAppHandler.h"
#include "desktop/apps/PostedMessageStandIns.h"
#include "desktop/apps/RunningStandIns.h"
#include "desktop/apps/office/OfficeStandIns.h"
#include "launch/RealDesktop.h"
#include "launch/ScriptedOrbidesk.h"
#include "platform/input/UserInput.h"
#include "web/live/LiveDesktop.h"
#include "web/server/WebServer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ostream>
#include <system_error>

namespace {

// The first handler, in list order, whose match accepts the window, as routing would find it.
std::string claimingHandler(const AppRegistry& registry, HWND window)
{
    for (CAppHandler* handler : registry)
        if (handler->match(window))
            return handler->getName();
    return {};
}

// The user settings file the run wrote, if it wrote one: the newest appsettings.pdk below Settings/
// changed since `start`.
std::optional<std::filesystem::path> settingsSavedSince(const std::filesystem::path& runDirectory,
                                                        std::filesystem::file_time_type start)
{
    namespace fs = std::filesystem;
    std::optional<fs::path> newest;
    fs::file_time_type newestTime = start;
    std::error_code failure;
    for (auto entry = fs::recursive_directory_iterator(runDirectory / "Settings", failure);
         !failure && entry != fs::recursive_directory_iterator(); entry.increment(failure)) {
        const auto written = entry->last_write_time(failure);
        if (!failure && entry->path().filename() == "appsettings.pdk" && written >= newestTime) {
            newest = entry->path();
            newestTime = written;
        }
    }
    return newest;
}

}  // namespace

int runServeSession(COrbideskApp& program, desktop::SubstituteDriver& driver, const std::filesystem::path& runDirectory,
                    const std::filesystem::path& webFolder, int port, std::ostream& out, std::ostream& errors,
                    RealDesktop* realDesktop, const FrontEndAttachment& attach)
{
    auto token = web::AccessToken::generate();
    if (!token) {
        errors << "orbidesk: no randomness for the front end's access token\n";
        return 1;
    }
    desktop::StandInCatalog catalog;
    desktop::addPostedMessageStandIns(catalog);
    desktop::addOfficeStandIns(catalog);
    desktop::Trace trace;
    desktop::RunningStandIns standIns(catalog, trace);

    web::SnapshotBoard board;
    const ScriptedOrbidesk dialogView;
    web::DesktopReader reader(
        catalog, standIns, [&program](HWND window) { return claimingHandler(program.applications(), window); },
        [&dialogView] { return dialogView.litAxis(); }, runDirectory, board);
    web::LiveDesktop live(driver, trace, reader, board);
    web::ActionTargets targets{standIns, live};
    web::WebServer server(*token, webFolder, runDirectory, board,
                          [&targets, &live](web::UserAction action, web::WebServer::ActionOutcome outcome) {
                              platform::user::schedule(
                                  [&targets, &live, action, outcome] { live.perform(action, targets, outcome); });
                          });
    std::string error;
    if (!server.start(port, error)) {
        errors << "orbidesk: " << error << '\n';
        return 1;
    }
    if (realDesktop)
        realDesktop->traceInto(trace);
    live.publishNow();
    out << "Orbidesk front end: " << server.address() << '\n'
        << "Open it in a browser on this machine. Ctrl-C ends Orbidesk." << std::endl;
    std::shared_ptr<void> attached = attach ? attach(server) : nullptr;
    // A second of slack: a file system may round times down.
    const auto started = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
    const int exitCode = AfxWinMain();
    attached.reset();
    if (realDesktop)
        realDesktop->stopTracing();
    const auto saved = settingsSavedSince(runDirectory, started);
    const std::string outcome = saved ? "settings saved to " + saved->string() : "no settings were saved";
    server.stop(nlohmann::json{{"exitCode", exitCode}, {"settings", saved ? saved->string() : ""}}.dump());
    out << "Orbidesk ended (exit code " << exitCode << "): " << outcome << '.' << std::endl;
    return exitCode;
}
