#include "launch/ServeSession.h"

#include "app/COrbideskApp.h"
#include "launch/RealDesktop.h"
#include "launch/ScriptedOrbidesk.h"
#include "core/CAppHandler.h"
#include "desktop/apps/PostedMessageStandIns.h"
#include "desktop/apps/RunningStandIns.h"
#include "desktop/apps/office/OfficeStandIns.h"
#include "platform/input/UserInput.h"
#include "web/live/LiveDesktop.h"
#include "web/server/WebServer.h"

#include <ostream>

namespace {

// The first handler, in list order, whose match accepts the window, as routing would find it.
std::string claimingHandler(const AppRegistry& registry, HWND window)
{
    for (CAppHandler* handler : registry)
        if (handler->match(window))
            return handler->getName();
    return {};
}

}  // namespace

int runServeSession(COrbideskApp& program, desktop::SubstituteDriver& driver,
                    const std::filesystem::path& runDirectory, int port, std::ostream& out, std::ostream& errors,
                    RealDesktop* realDesktop)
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
    web::WebServer server(*token, ORBIDESK_WEB_STATIC_DIR, runDirectory, board, [&targets](web::UserAction action) {
        platform::user::schedule([&targets, action] { web::performUserAction(action, targets); });
    });
    std::string error;
    if (!server.start(port, error)) {
        errors << "orbidesk: " << error << '\n';
        return 1;
    }
    if (realDesktop)
        realDesktop->traceInto(trace);
    live.publishNow();
    out << "Orbidesk front end: " << server.address() << std::endl;
    const int exitCode = AfxWinMain();
    if (realDesktop)
        realDesktop->stopTracing();
    server.stop();
    return exitCode;
}
