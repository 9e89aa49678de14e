#pragma once
// The front end's HTTP server, on a thread of its own and on the loopback address only. It serves the
// page and its modules, trades the launch's token for the page's session key once, and to that session
// serves the latest snapshot (also as a stream of events), the pictures of owner-drawn controls, and
// takes the person's actions. It never touches program state: it reads the snapshot board and hands
// parsed actions to `perform`, which must move them to the user-interface thread and answer there.
// Every request passes the RequestGuard first.

#include "web/actions/UserAction.h"
#include "web/security/RequestGuard.h"
#include "web/server/GuardList.h"
#include "web/server/HttpServer.h"
#include "web/snapshot/SnapshotBoard.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace web {

class WebServer {
public:
    // Says how an action went: empty when it was done, else why it was refused, in a person's words.
    // May be called from any thread, once.
    using ActionOutcome = std::function<void(std::string refusal)>;
    using ActionSink = std::function<void(UserAction action, ActionOutcome outcome)>;
    // The page's title (static/index.html has it), by which a desktop knows the browser window showing it.
    static constexpr const char* pageTitle = "Orbidesk front end";

    WebServer(AccessToken token, std::filesystem::path staticFolder, std::filesystem::path runDirectory,
              SnapshotBoard& board, ActionSink perform, ServerLimits limits = {});
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Binds 127.0.0.1 at `port` (0: any free port) and starts serving; a failure saying why when the
    // port cannot be had or the page is missing.
    platform::Expected<void> start(int port);
    // Tells every open page that the program has ended (`farewell`, a JSON object, goes with it), gives
    // them a moment to receive it and stops; safe to call twice.
    void stop(const std::string& farewell = "{}");

    int port() const { return port_; }
    // The address to open, with the launch's token in its fragment, which the browser keeps to itself.
    std::string address() const;
    // Another address to open the page with, good for one trade like the launch's own (a second start
    // of the program asks for one). Any thread, once the server has started; none before, or when the
    // kernel gives no randomness.
    std::optional<std::string> freshAddress();

    std::size_t openConnections() const { return server ? server->openConnections() : 0; }
    std::size_t openStreams() const { return server ? server->openStreams() : 0; }
    std::size_t heldBytes() const { return server ? server->heldBytes() : 0; }

private:
    void handle(const HttpRequest& request, HttpServer::Reply reply);
    std::string nextEvents(std::uint64_t& seen) const;
    std::string addressWith(const AccessToken& launchToken) const;

    AccessToken token;
    std::filesystem::path staticFolder;
    std::filesystem::path runDirectory;
    SnapshotBoard& board;
    ActionSink perform;
    ServerLimits limits;
    GuardList guards;
    std::unique_ptr<HttpServer> server;
    // The page's files, read once at start: no request reaches the file system.
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> files;  // path: type, content
    int port_ = 0;
};

}  // namespace web
