#include "launch/ServeSession.h"

#include "app/COrbideskApp.h"
#include "core/CAppHandler.h"
#include "desktop/apps/PostedMessageStandIns.h"
#include "desktop/apps/RunningStandIns.h"
#include "desktop/apps/office/OfficeStandIns.h"
#include "launch/RealDesktop.h"
#include "launch/ScriptedOrbidesk.h"
#include "platform/input/UserInput.h"
#include "platform/signals/QuitOnSignals.h"
#include "platform/window/ForeignWindows.h"
#include "web/live/LiveDesktop.h"
#include "web/server/WebServer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ostream>
#include <system_error>

namespace {

// The handler that receives motion while the window is in front, as the page names it: with why, when
// it is not the one that claims the window.
std::string receivingHandler(const AppRegistry& registry, HWND window)
{
    bool claimed = false;
    const CAppHandler* handler = registry.receivingHandler(window, claimed);
    if (!handler)
        return {};
    // A claiming handler is named alone. Otherwise the reason follows, so with app switching
    // allowed a handler named X reads "X (the default receiving application)".
    if (claimed)
        return handler->getName();
    return std::string(handler->getName()) + (registry.getAllowAppSwitch() ? " (the default receiving application)"
                                                                           : " (the application chosen in the dialog)");
}

// The user settings file the run wrote, if it wrote one: the newest appsettings.pdk below Settings/
// changed since `start`.
std::optional<std::filesystem::path> settingsSavedSince(const std::filesystem::path& runDirectory,
                                                        std::filesystem::file_time_type start)
{
    namespace fs = std::filesystem;
    std::optional<fs::path> newest;
    // Starting from `start` makes one comparison do two jobs: files older than the run are left
    // out, and the newest of the rest wins. With a start of 10:00 and files of 09:50, 10:02 and
    // 10:05, the last is returned, in whatever order they are met.
    fs::file_time_type newestTime = start;
    std::error_code failure;
    for (auto entry = fs::recursive_directory_iterator(runDirectory / "Settings", failure);
         !failure && entry != fs::recursive_directory_iterator(); entry.increment(failure)) {
        // A file whose time cannot be read is skipped; increment then sets `failure` anew, so the
        // walk goes on. A missing Settings folder ends the loop before its first pass and gives
        // none.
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
                    RealDesktop* realDesktop, const platform::QuitOnSignals* signals, const FrontEndAttachment& attach)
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
        catalog, standIns, [&program](HWND window) { return receivingHandler(program.applications(), window); },
        [&dialogView] { return dialogView.litAxis(); }, runDirectory, board);
    web::LiveDesktop live(driver, trace, reader, board);
    web::ActionTargets targets{standIns, live};
    // Actions are performed on the user-interface thread, not where the server calls back.
    // `action` and `outcome` are copied because the callback may have returned by then; the rest
    // are this function's locals.
    web::WebServer server(*token, webFolder, runDirectory, board,
                          [&targets, &live](web::UserAction action, web::WebServer::ActionOutcome outcome) {
                              platform::user::schedule(
                                  [&targets, &live, action, outcome] { live.perform(action, targets, outcome); });
                          });
    if (const auto started = server.start(port); !started) {
        errors << "orbidesk: " << started.error() << '\n';
        return 1;
    }
    if (realDesktop) {
        realDesktop->traceInto(trace);
        // The page's cap stands for a device on the desk: it moves the window the person works in, never
        // the browser window showing the page.
        platform::passOverForeignWindowsTitled(web::WebServer::pageTitle);
    }
    // A snapshot goes out before the address is printed, so a page opened at once has something to
    // show.
    live.publishNow();
    out << "Orbidesk front end: " << server.address() << '\n'
        << "Open it in a browser on this machine. Ctrl-C ends Orbidesk." << std::endl;
    std::shared_ptr<void> attached = attach ? attach(server) : nullptr;
    // A second of slack: a file system may round times down.
    const auto started = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
    int exitCode = AfxWinMain();
    // The attachment may refer to `server`, as the one from attachSessionProgram does, so it goes
    // while the server still runs.
    attached.reset();
    std::string cause =
        signals && signals->quitRequested() ? "it was asked to end (Ctrl-C or a signal)" : "it was closed";
    if (realDesktop) {
        realDesktop->stopTracing();
        platform::passOverForeignWindowsTitled({});
        // A lost server overrides both the program's exit code and the cause, so the pages and the
        // last line report 1.
        if (realDesktop->serverGone()) {
            exitCode = 1;
            cause = realDesktop->goneMessage();
            errors << "orbidesk: " << cause << std::endl;
        }
    }
    const auto saved = settingsSavedSince(runDirectory, started);
    const std::string outcome = saved ? "settings saved to " + saved->string() : "no settings were saved";
    server.stop(
        nlohmann::json{{"exitCode", exitCode}, {"cause", cause}, {"settings", saved ? saved->string() : ""}}.dump());
    out << "Orbidesk ended (exit code " << exitCode << "): " << outcome << '.' << std::endl;
    return exitCode;
}
