/*
 * Decides whether a start becomes the program of the session or talks to the one already running,
 * and ties the running front end to later starts and to the tray. A start first tries the lock of
 * the instance folder. With the lock it gets a claim, whose folder the launcher passes to the
 * attachment, which listens there once the server is up. Without it the start is a client: it asks
 * for an address or an end through the same folder and turns the answer into an exit code.
 */
#include "launch/SessionProgram.h"

#include "launch/BrowserOpener.h"
#include "launch/InstanceClient.h"
#include "launch/InstanceFolder.h"
#include "launch/InstanceServer.h"
#include "launch/TrayItem.h"
#include "platform/input/UserInput.h"
#include "platform/window/Messages.h"
#include "web/server/WebServer.h"

#include <ostream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Opens the address in the browser without holding up the caller: xdg-open may wait for the browser.
void openInBrowserAside(std::string address, std::ostream& errors)
{
    // The thread owns its copy of the address, since the caller returns at once. It keeps only a
    // reference to `errors`, so that stream must outlive the detached thread.
    std::thread([address = std::move(address), &errors] {
        std::string failure;
        if (!openInBrowser(address, failure))
            errors << "orbidesk: " << failure << "; open " << address << " yourself" << std::endl;
    }).detach();
}

// The same way down as Exit or a termination signal: a quit request on the user-interface thread, which
// ends every open loop and saves the settings.
void askToEnd()
{
    platform::user::schedule([] { PostQuitMessage(0); });
}

// What the program of the session keeps while it serves.
struct SessionParts {
    // Members are destroyed in reverse order, so the tray goes first and its thread is joined
    // before the instance server is released.
    std::unique_ptr<InstanceServer> instance;
    std::unique_ptr<TrayItem> tray;
};

}  // namespace

FrontEndAttachment attachSessionProgram(const fs::path& instanceFolder, bool openBrowser, const fs::path& iconThemePath,
                                        std::ostream& errors)
{
    // Folder, flag and theme path are copied, because the closure runs after this function has
    // returned. The callbacks below hold references to `server`, so the returned parts must be
    // released before it.
    return [instanceFolder, openBrowser, iconThemePath, &errors](web::WebServer& server) -> std::shared_ptr<void> {
        auto parts = std::make_shared<SessionParts>();
        std::string error;
        parts->instance =
            InstanceServer::listen(instanceFolder, {[&server] { return server.freshAddress(); }, askToEnd}, error);
        if (!parts->instance)
            errors << "orbidesk: " << error << " (a second start cannot reach this one)" << std::endl;
        // Without a session bus or a tray host there is no icon, and nothing else changes.
        parts->tray = TrayItem::start({[&server, &errors] {
                                           // When the server gives no address, the click does
                                           // nothing.
                                           if (const auto address = server.freshAddress())
                                               openInBrowserAside(*address, errors);
                                       },
                                       askToEnd},
                                      iconThemePath.string(), error);
        if (openBrowser)
            openInBrowserAside(server.address(), errors);
        return parts;
    };
}

namespace {

int openRunningProgram(const fs::path& instanceFolder, bool printAddress, std::ostream& out, std::ostream& errors)
{
    std::string error;
    // A browser that fails to open still counts as 1, but the address is printed with the reason
    // so the person can use it.
    const auto address = askForAddress(instanceFolder, error);
    if (!address) {
        errors << "orbidesk: " << error << '\n';
        return 1;
    }
    if (printAddress) {
        out << *address << std::endl;
        return 0;
    }
    if (!openInBrowser(*address, error)) {
        errors << "orbidesk: " << error << "; open this address yourself: " << *address << '\n';
        return 1;
    }
    return 0;
}

int quitRunningProgram(const fs::path& instanceFolder, std::ostream& out, std::ostream& errors)
{
    std::string error;
    if (!askToQuit(instanceFolder, error)) {
        errors << "orbidesk: " << error << '\n';
        return 1;
    }
    out << "Orbidesk has ended." << std::endl;
    return 0;
}

}  // namespace

std::optional<SessionClaim> claimSession(const LaunchOptions& options, int& exitCode, std::ostream& out,
                                         std::ostream& errors)
{
    std::string error;
    const auto folder = openInstanceFolder(error);
    // Set before the first return so that the failure paths need not set it. It stays 1 with a
    // successful claim too, so it has a meaning only when no claim is returned.
    exitCode = 1;
    if (!folder) {
        errors << "orbidesk: " << error << '\n';
        return std::nullopt;
    }
    if (auto lock = InstanceLock::take(*folder, error))
        return SessionClaim{*folder, std::move(*lock)};
    // No lock and no error text means another program holds the lock; a text means the lock could
    // not be tried at all. Only the first case goes on to the running program.
    if (!error.empty()) {
        errors << "orbidesk: " << error << '\n';
        return std::nullopt;
    }
    if (options.hidden) {
        out << "Orbidesk runs already." << std::endl;
        exitCode = 0;
        return std::nullopt;
    }
    exitCode = openRunningProgram(*folder, false, out, errors);
    return std::nullopt;
}

int askRunningProgram(const LaunchOptions& options, std::ostream& out, std::ostream& errors)
{
    std::string error;
    const auto folder = openInstanceFolder(error);
    if (!folder) {
        errors << "orbidesk: " << error << '\n';
        return 1;
    }
    // Taking the lock is the test for a running program: getting it proves that none runs. The
    // temporary lock ends with this condition. `take` stands first because `error` is read for its
    // result.
    if (InstanceLock::take(*folder, error) || !error.empty()) {
        errors << "orbidesk: " << (error.empty() ? "Orbidesk is not running" : error) << '\n';
        return 1;
    }
    if (options.instanceRequest == LaunchOptions::InstanceRequest::Quit)
        return quitRunningProgram(*folder, out, errors);
    return openRunningProgram(*folder, options.printAddress, out, errors);
}
