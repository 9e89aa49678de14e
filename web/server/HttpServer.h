#pragma once
// A small HTTP/1.1 server on one thread of its own, built so that no client can stall it: every socket
// is non-blocking and served from one epoll loop, so a client that sends its request a byte at a time,
// or reads its answer slowly, costs a buffer and nothing else.
//
//   - A request head must arrive whole within `headDeadline`; an idle kept-alive connection is closed
//     after `idleTimeout`.
//   - One client address holds at most `connectionsPerClient` connections (all of them
//     `connectionsInAll`): a new connection beyond that closes the oldest one still waiting for its
//     request, and is refused only when none is waiting.
//   - A handler answers through its Reply, from any thread and at any later time; an answer that does
//     not come within `answerDeadline` becomes 503.
//   - Event streams are counted per group: a group's new stream beyond `streamsPerGroup` closes its
//     oldest one. The feed writes what is new to every stream when wake() is called, and a comment when
//     nothing was written for `heartbeat`. A stream that falls `largestUnsentOutput` behind is closed.
//
// Handlers run on the server's thread, so they must not block.

#include "web/server/HttpMessage.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace web {

struct ServerLimits {
    std::chrono::milliseconds headDeadline{5000};
    std::chrono::milliseconds idleTimeout{15000};
    std::chrono::milliseconds answerDeadline{10000};
    std::chrono::milliseconds heartbeat{10000};
    std::size_t connectionsPerClient = 64;
    std::size_t connectionsInAll = 512;
    std::size_t streamsPerGroup = 2;
    std::size_t largestHead = 16 * 1024;
    std::size_t largestBody = 64 * 1024;
    std::size_t largestUnsentOutput = 4 * 1024 * 1024;
};

class HttpServer {
public:
    // Answers one request; may be called from any thread, once (later calls do nothing).
    class Reply {
    public:
        void operator()(HttpResponse response) const;

    private:
        friend class HttpServer;
        struct Target;
        std::shared_ptr<Target> target;
    };
    using Handler = std::function<void(const HttpRequest& request, Reply reply)>;
    // What an event stream should be sent now, given the version it has seen (which the feed moves on);
    // empty when nothing is new.
    using StreamFeed = std::function<std::string(std::uint64_t& seen)>;

    HttpServer(ServerLimits limits, Handler handler, StreamFeed feed,
               std::vector<std::pair<std::string, std::string>> defaultHeaders);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on 127.0.0.1 at `port` (0: any free port) and starts the thread. False with `error` set
    // when the socket cannot be had.
    bool start(int port, std::string& error);
    // The feed has something new: every stream is offered it. Any thread.
    void wake();
    // Writes `farewell` to every event stream, gives the clients up to `grace` to receive what is
    // unsent, then closes everything and joins the thread. Safe to call twice.
    void stop(const std::string& farewell, std::chrono::milliseconds grace);

    int port() const { return port_; }

    // Counts, for tests and benchmarks. Any thread.
    std::size_t openConnections() const;
    std::size_t openStreams() const;

private:
    class Loop;
    std::unique_ptr<Loop> loop;
    int port_ = 0;
};

}  // namespace web
