/*
 * Decides whether a start becomes the program of the session or talks to the one already running,
 * with the instance lock as the judge. claimSession gives the claim to the start that gets the
 * lock; attachSessionProgram builds what runServeSession calls once its server is up. A later
 * start and askRunningProgram reach the running program through the instance folder instead.
 * Failures there become exit code 1, while the attachment carries on without the part that failed.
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
    // The thread owns its copy of the address but refers to `errors`, so that stream must outlive
    // it; once detached, it cannot be joined.
    std::thread([address = std::move(address), &errors] {
        if (const auto opened = openInBrowser(address); !opened)
            errors << "orbidesk: " << opened.error() << "; open " << address << " yourself" << std::endl;
    }).detach();
}

// The same way down as Exit or a termination signal: a quit request on the user-interface thread, which
// ends every open loop and saves the settings.
void askToEnd()
{
    // PostQuitMessage posts to the calling thread's own queue, and the tray calls this from its
    // own thread, hence the detour through schedule.
    platform::user::schedule([] { PostQuitMessage(0); });
}

// What the program of the session keeps while it serves.
struct SessionParts {
    std::unique_ptr<InstanceServer> instance;
    std::unique_ptr<TrayItem> tray;
};

}  // namespace

FrontEndAttachment attachSessionProgram(const fs::path& instanceFolder, bool openBrowser, const fs::path& iconThemePath,
                                        std::ostream& errors)
{
    // Folder, flag and theme path are copied because the attachment runs after this function has
    // returned; `errors` is held by reference and must still exist then.
    return [instanceFolder, openBrowser, iconThemePath, &errors](web::WebServer& server) -> std::shared_ptr<void> {
        auto parts = std::make_shared<SessionParts>();
        auto instance = InstanceServer::listen(instanceFolder, {[&server] { return server.freshAddress(); }, askToEnd});
        if (instance)
            parts->instance = std::move(*instance);
        else
            errors << "orbidesk: " << instance.error() << " (a second start cannot reach this one)" << std::endl;
        // Without a session bus or a tray host there is no icon, and nothing else changes.
        auto tray = TrayItem::start({[&server, &errors] {
                                         if (const auto address = server.freshAddress())
                                             openInBrowserAside(*address, errors);
                                     },
                                     askToEnd},
                                    iconThemePath.string());
        if (tray)
            parts->tray = std::move(*tray);
        if (openBrowser)
            openInBrowserAside(server.address(), errors);
        // The caller's pointer keeps both parts alive. Dropping it destroys the tray first, then
        // the instance server, in reverse order of declaration.
        return parts;
    };
}

namespace {

int openRunningProgram(const fs::path& instanceFolder, bool printAddress, std::ostream& out, std::ostream& errors)
{
    const auto address = askForAddress(instanceFolder);
    if (!address) {
        errors << "orbidesk: " << address.error() << '\n';
        return 1;
    }
    if (printAddress) {
        out << *address << std::endl;
        return 0;
    }
    // Opened on this thread, unlike in openInBrowserAside, because the result decides the exit
    // code.
    if (const auto opened = openInBrowser(*address); !opened) {
        errors << "orbidesk: " << opened.error() << "; open this address yourself: " << *address << '\n';
        return 1;
    }
    return 0;
}

int quitRunningProgram(const fs::path& instanceFolder, std::ostream& out, std::ostream& errors)
{
    if (const auto ended = askToQuit(instanceFolder); !ended) {
        errors << "orbidesk: " << ended.error() << '\n';
        return 1;
    }
    out << "Orbidesk has ended." << std::endl;
    return 0;
}

}  // namespace

std::optional<SessionClaim> claimSession(const LaunchOptions& options, int& exitCode, std::ostream& out,
                                         std::ostream& errors)
{
    const auto folder = openInstanceFolder();
    // Preset for the two failures below; the paths that find a running program overwrite it.
    exitCode = 1;
    if (!folder) {
        errors << "orbidesk: " << folder.error() << '\n';
        return std::nullopt;
    }
    // Three outcomes: an error, an empty value when another program holds the lock, or the lock
    // itself, which moves into the claim.
    auto lock = InstanceLock::take(*folder);
    if (!lock) {
        errors << "orbidesk: " << lock.error() << '\n';
        return std::nullopt;
    }
    if (*lock)
        return SessionClaim{*folder, std::move(**lock)};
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
    const auto folder = openInstanceFolder();
    if (!folder) {
        errors << "orbidesk: " << folder.error() << '\n';
        return 1;
    }
    // The reverse of claimSession's test: getting the lock proves that no program runs, so there
    // is nobody to ask. The lock lives for this if statement alone.
    if (const auto lock = InstanceLock::take(*folder); !lock || *lock) {
        errors << "orbidesk: " << (lock ? "Orbidesk is not running" : lock.error()) << '\n';
        return 1;
    }
    if (options.instanceRequest == LaunchOptions::InstanceRequest::Quit)
        return quitRunningProgram(*folder, out, errors);
    return openRunningProgram(*folder, options.printAddress, out, errors);
}
