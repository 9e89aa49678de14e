#pragma once
// The front end's HTTP server, on a thread of its own and on the loopback address only. It serves the
// page and its modules, the latest snapshot (also as server-sent events), the pictures of owner-drawn
// controls, and takes the person's actions. It never touches program state: it reads the snapshot
// board and hands parsed actions to `perform`, which must move them to the user-interface thread.
// Every request passes the RequestGuard first.

#include "web/actions/UserAction.h"
#include "web/security/RequestGuard.h"
#include "web/snapshot/SnapshotBoard.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace web {

class WebServer {
public:
    using ActionSink = std::function<void(UserAction action)>;

    WebServer(AccessToken token, std::filesystem::path staticFolder, std::filesystem::path runDirectory,
              SnapshotBoard& board, ActionSink perform);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Binds 127.0.0.1 at `port` (0: any free port) and starts serving. False with `error` set when the
    // port cannot be had or the page is missing.
    bool start(int port, std::string& error);
    // Closes the board's waiters and the server and joins its thread; safe to call twice.
    void stop();

    int port() const { return port_; }
    // The address to open, with the launch's token.
    std::string address() const;

private:
    void addRoutes();

    AccessToken token;
    std::filesystem::path staticFolder;
    std::filesystem::path runDirectory;
    SnapshotBoard& board;
    ActionSink perform;
    std::unique_ptr<RequestGuard> guard;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::string pageTemplate;
    int port_ = 0;
};

}  // namespace web
