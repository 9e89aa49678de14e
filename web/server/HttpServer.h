#pragma once
// A small HTTP/1.1 server on one thread of its own, built so that no local client can stall it, crash it
// or lock the page out. The library's event loop serves every socket; its parser reads the requests and
// its serializer writes the answers, each with a deadline of its own:
//
//   - A request head must arrive whole within `headDeadline` of its first byte (its body as long again);
//     an idle kept-alive connection is closed after `idleTimeout`; an answer not taken by the client
//     within `writeDeadline` closes the connection.
//   - One answer at a time per connection: the next pipelined request is read only when the answer
//     before it has been written.
//   - Admission: a connection that has once shown the session key (`KeyCheck`) is never dropped to make
//     room for one that has not. Beyond `connectionsInAll` connections, or beyond `largestHeldInAll`
//     bytes held for all clients together, the oldest connection without the key is closed; a new one
//     is refused only when all hold the key. A request without the key may carry `largestBodyWithoutKey`.
//   - When the process runs out of descriptors, accepting stops until a connection closes (or
//     `acceptRetry` has passed, for descriptors the rest of the program gives back).
//   - A handler answers through its Reply, from any thread and at any later time; an answer that does
//     not come within `answerDeadline` becomes 503.
//   - Event streams are counted per group: a group's new stream beyond `streamsPerGroup` closes its
//     oldest one. The feed writes what is new to every stream when wake() is called, and a comment when
//     nothing was written for `heartbeat`. A stream whose unsent events pass `largestStreamQueue` is
//     closed.
//
// Handlers run on the server's thread, so they must not block.

#include "platform/errors/Expected.h"
#include "web/server/HttpMessage.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace web {

struct ServerLimits {
    std::chrono::milliseconds headDeadline{5000};
    std::chrono::milliseconds idleTimeout{15000};
    std::chrono::milliseconds writeDeadline{10000};
    std::chrono::milliseconds answerDeadline{10000};
    std::chrono::milliseconds heartbeat{10000};
    std::chrono::milliseconds acceptRetry{1000};
    std::size_t connectionsInAll = 256;
    std::size_t streamsPerGroup = 2;
    std::size_t largestHead = std::size_t{16} * 1024;
    std::size_t largestBody = std::size_t{64} * 1024;
    std::size_t largestBodyWithoutKey = 1024;
    std::size_t largestStreamQueue = std::size_t{512} * 1024;
    std::size_t largestHeldInAll = std::size_t{4} * 1024 * 1024;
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
    // Whether a request's head carries the session key (the body is not read yet).
    using KeyCheck = std::function<bool(const HttpRequest& head)>;

    HttpServer(ServerLimits limits, Handler handler, StreamFeed feed,
               std::vector<std::pair<std::string, std::string>> defaultHeaders, KeyCheck holdsKey);
    // NOLINTNEXTLINE(bugprone-exception-escape): see its definition
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on 127.0.0.1 at `port` (0: any free port); nothing is accepted before serve(). A failure
    // saying why when the socket cannot be had.
    platform::Expected<void> listen(int port);
    // Starts the server's thread.
    void serve();
    // The feed has something new: every stream is offered it. Any thread.
    void wake();
    // Writes `farewell` to every event stream, gives the clients up to `grace` to receive what is
    // unsent, then closes everything and joins the thread. Safe to call twice.
    void stop(const std::string& farewell, std::chrono::milliseconds grace);

    int port() const { return port_; }

    // Counts, for tests and benchmarks. Any thread.
    std::size_t openConnections() const;
    std::size_t openStreams() const;
    // The bytes held for all clients now: read buffers, request bodies, answers and events unsent.
    std::size_t heldBytes() const;

private:
    class Loop;
    std::unique_ptr<Loop> loop_;
    int port_ = 0;
};

}  // namespace web
