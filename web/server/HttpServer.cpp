#include "web/server/HttpServer.h"

#include "web/server/RequestReader.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

namespace web {

namespace {

using Clock = std::chrono::steady_clock;

// How much one connection may read in one turn, so that a fast sender cannot starve the others.
constexpr std::size_t readPerTurn = 64 * 1024;
constexpr int eventsPerWait = 64;

std::string peerAddress(const sockaddr_in& address)
{
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}

bool wantsKeepAlive(const HttpRequest& request)
{
    const auto connection = request.header("connection");
    return !(connection && connection->find("close") != std::string::npos);
}

}  // namespace

// Where answers from other threads wait for the loop. It outlives the loop while any Reply holds it,
// and takes nothing once the loop has gone.
struct Mailbox {
    std::mutex lock;
    bool open = true;
    int wakeFd = -1;
    std::vector<std::pair<std::uint64_t, HttpResponse>> answers;
    std::optional<std::string> farewell;
    std::chrono::milliseconds grace{0};

    void ring() const
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wakeFd, &one, sizeof one);
    }
};

struct HttpServer::Reply::Target {
    std::shared_ptr<Mailbox> mailbox;
    std::uint64_t connection = 0;
    std::atomic<bool> used{false};
};

void HttpServer::Reply::operator()(HttpResponse response) const
{
    if (!target || target->used.exchange(true))
        return;
    std::lock_guard guard(target->mailbox->lock);
    if (!target->mailbox->open)
        return;
    target->mailbox->answers.emplace_back(target->connection, std::move(response));
    target->mailbox->ring();
}

class HttpServer::Loop {
public:
    Loop(ServerLimits limits, Handler handler, StreamFeed feed,
         std::vector<std::pair<std::string, std::string>> defaults)
        : limits(limits), handler(std::move(handler)), feed(std::move(feed)), defaults(std::move(defaults))
    {}
    ~Loop() { closeAll(); }

    bool open(int port, int& boundPort, std::string& error);
    void run();
    void wake()
    {
        feedPending = true;
        std::lock_guard guard(mailbox->lock);
        if (mailbox->open)
            mailbox->ring();
    }
    void requestStop(const std::string& farewell, std::chrono::milliseconds grace)
    {
        std::lock_guard guard(mailbox->lock);
        if (!mailbox->open || mailbox->farewell)
            return;
        mailbox->farewell = farewell;
        mailbox->grace = grace;
        mailbox->ring();
    }

    std::atomic<std::size_t> connectionCount{0};
    std::atomic<std::size_t> streamCount{0};
    std::thread thread;

private:
    enum class Phase { Reading, Answering, Streaming, Closing };

    struct Connection {
        Connection(int socket, std::uint64_t id, std::string peer, const ServerLimits& limits, Clock::time_point now)
            : socket(socket),
              id(id),
              peer(std::move(peer)),
              reader(limits.largestHead, limits.largestBody),
              lastActivity(now),
              lastWrite(now)
        {}
        int socket;
        std::uint64_t id;
        std::string peer;
        RequestReader reader;
        Phase phase = Phase::Reading;
        std::string output;
        bool keepAlive = true;
        std::string group;
        std::uint64_t seen = 0;
        Clock::time_point requestStarted{};
        Clock::time_point lastActivity;
        Clock::time_point lastWrite;
        Clock::time_point answerDue{};
    };

    void acceptAll();
    void admit(int socket, const std::string& peer);
    void onReadable(Connection& connection);
    void onWritable(Connection& connection);
    void serveBuffered(Connection& connection);
    void dispatch(Connection& connection, HttpRequest request);
    void deliverAnswers();
    void deliver(Connection& connection, HttpResponse response);
    void feedStreams();
    void checkDeadlines(Clock::time_point now);
    int millisecondsUntilNextDeadline(Clock::time_point now) const;
    void send(Connection& connection, std::string bytes);
    void updateInterest(Connection& connection);
    void close(std::uint64_t id);
    void closeAll();
    void countConnections();
    Connection* oldestWaiting(const std::string* peer);
    bool beginStopping();

    ServerLimits limits;
    Handler handler;
    StreamFeed feed;
    std::vector<std::pair<std::string, std::string>> defaults;
    std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
    std::atomic<bool> feedPending{false};
    int listenSocket = -1;
    int epoll = -1;
    std::uint64_t nextId = 1;
    // Ordered by id, which is the order of arrival: eviction takes the oldest.
    std::map<std::uint64_t, std::unique_ptr<Connection>> connections;
    bool stopping = false;
    Clock::time_point stopBy{};
};

bool HttpServer::Loop::open(int port, int& boundPort, std::string& error)
{
    listenSocket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    epoll = epoll_create1(EPOLL_CLOEXEC);
    mailbox->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (listenSocket < 0 || epoll < 0 || mailbox->wakeFd < 0) {
        error = std::string("cannot set up the server: ") + std::strerror(errno);
        return false;
    }
    const int yes = 1;
    setsockopt(listenSocket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (port < 0 || port > 65535 || bind(listenSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listenSocket, SOMAXCONN) != 0) {
        error = "cannot listen on 127.0.0.1 port " + std::to_string(port);
        return false;
    }
    socklen_t length = sizeof address;
    getsockname(listenSocket, reinterpret_cast<sockaddr*>(&address), &length);
    boundPort = ntohs(address.sin_port);
    epoll_event listening{};
    listening.events = EPOLLIN;
    listening.data.u64 = 0;
    epoll_event waking{};
    waking.events = EPOLLIN;
    waking.data.u64 = UINT64_MAX;
    epoll_ctl(epoll, EPOLL_CTL_ADD, listenSocket, &listening);
    epoll_ctl(epoll, EPOLL_CTL_ADD, mailbox->wakeFd, &waking);
    return true;
}

void HttpServer::Loop::run()
{
    epoll_event events[eventsPerWait];
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (stopping && (connections.empty() || now >= stopBy))
            break;
        const int ready = epoll_wait(epoll, events, eventsPerWait, millisecondsUntilNextDeadline(now));
        for (int index = 0; index < std::max(ready, 0); ++index) {
            const std::uint64_t key = events[index].data.u64;
            if (key == 0) {
                acceptAll();
                continue;
            }
            if (key == UINT64_MAX) {
                std::uint64_t count = 0;
                [[maybe_unused]] const ssize_t got = read(mailbox->wakeFd, &count, sizeof count);
                continue;
            }
            const auto found = connections.find(key);
            if (found == connections.end())
                continue;
            Connection& connection = *found->second;
            const bool hungUp = events[index].events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR);
            // A client that hangs up while its answer is being made is not waited for.
            if (connection.phase == Phase::Answering) {
                if (hungUp)
                    close(key);
                continue;
            }
            if (hungUp || (events[index].events & EPOLLIN))
                onReadable(connection);
            if (connections.count(key) && (events[index].events & EPOLLOUT))
                onWritable(*connections[key]);
        }
        if (!stopping && beginStopping())
            continue;
        deliverAnswers();
        if (feedPending.exchange(false))
            feedStreams();
        checkDeadlines(Clock::now());
    }
    closeAll();
}

bool HttpServer::Loop::beginStopping()
{
    std::string farewell;
    {
        std::lock_guard guard(mailbox->lock);
        if (!mailbox->farewell)
            return false;
        farewell = *mailbox->farewell;
        stopBy = Clock::now() + mailbox->grace;
    }
    stopping = true;
    epoll_ctl(epoll, EPOLL_CTL_DEL, listenSocket, nullptr);
    std::vector<std::uint64_t> streams;
    std::vector<std::uint64_t> quiet;
    for (auto& [id, connection] : connections) {
        if (connection->phase == Phase::Streaming)
            streams.push_back(id);
        else if (connection->phase != Phase::Closing || connection->output.empty())
            quiet.push_back(id);
    }
    // Sending may close a connection at once, so the streams are looked up one by one.
    for (const std::uint64_t id : streams) {
        const auto found = connections.find(id);
        if (found == connections.end())
            continue;
        found->second->phase = Phase::Closing;
        send(*found->second, farewell);
    }
    for (const std::uint64_t id : quiet)
        close(id);
    return true;
}

void HttpServer::Loop::acceptAll()
{
    for (;;) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        const int accepted =
            accept4(listenSocket, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (accepted < 0)
            return;  // EAGAIN, or out of descriptors: the backlog waits for the next turn
        admit(accepted, peerAddress(address));
    }
}

void HttpServer::Loop::admit(int socket, const std::string& peer)
{
    const auto fromPeer = static_cast<std::size_t>(std::count_if(
        connections.begin(), connections.end(), [&](const auto& entry) { return entry.second->peer == peer; }));
    // Make room by dropping whoever has waited longest without a request: a slow or stalled client
    // loses its place, a client that asks its question in time never does.
    if (fromPeer >= limits.connectionsPerClient || connections.size() >= limits.connectionsInAll) {
        Connection* victim = oldestWaiting(fromPeer >= limits.connectionsPerClient ? &peer : nullptr);
        if (!victim) {
            ::close(socket);
            return;
        }
        close(victim->id);
    }
    const std::uint64_t id = nextId++;
    auto connection = std::make_unique<Connection>(socket, id, peer, limits, Clock::now());
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.u64 = id;
    if (epoll_ctl(epoll, EPOLL_CTL_ADD, socket, &event) != 0) {
        ::close(socket);
        return;
    }
    connections.emplace(id, std::move(connection));
    countConnections();
}

HttpServer::Loop::Connection* HttpServer::Loop::oldestWaiting(const std::string* peer)
{
    for (auto& [id, connection] : connections)
        if (connection->phase == Phase::Reading && (!peer || connection->peer == *peer))
            return connection.get();
    return nullptr;
}

void HttpServer::Loop::onReadable(Connection& connection)
{
    const std::uint64_t id = connection.id;
    char buffer[16 * 1024];
    std::size_t readNow = 0;
    while (readNow < readPerTurn) {
        const ssize_t got = recv(connection.socket, buffer, sizeof buffer, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            close(id);
            return;
        }
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        readNow += static_cast<std::size_t>(got);
        connection.lastActivity = Clock::now();
        // A stream's client has nothing more to say; whatever it sends is dropped.
        if (connection.phase != Phase::Reading)
            continue;
        if (!connection.reader.started())
            connection.requestStarted = connection.lastActivity;
        if (connection.reader.add(std::string_view(buffer, static_cast<std::size_t>(got))) ==
            RequestReader::State::Refused) {
            connection.keepAlive = false;
            deliver(connection,
                    HttpResponse::text(connection.reader.refusal(), reasonPhrase(connection.reader.refusal())));
            return;
        }
        serveBuffered(connection);
        if (!connections.count(id) || connection.phase != Phase::Reading)
            return;
    }
}

void HttpServer::Loop::serveBuffered(Connection& connection)
{
    if (connection.phase != Phase::Reading)
        return;
    const RequestReader::State state = connection.reader.add({});
    if (state == RequestReader::State::Refused) {
        connection.keepAlive = false;
        deliver(connection, HttpResponse::text(connection.reader.refusal(), reasonPhrase(connection.reader.refusal())));
        return;
    }
    if (state == RequestReader::State::Complete)
        dispatch(connection, connection.reader.take());
}

void HttpServer::Loop::dispatch(Connection& connection, HttpRequest request)
{
    request.peer = connection.peer;
    connection.keepAlive = wantsKeepAlive(request);
    connection.phase = Phase::Answering;
    connection.answerDue = Clock::now() + limits.answerDeadline;
    updateInterest(connection);
    Reply reply;
    reply.target = std::make_shared<Reply::Target>();
    reply.target->mailbox = mailbox;
    reply.target->connection = connection.id;
    handler(request, reply);
}

void HttpServer::Loop::deliverAnswers()
{
    std::vector<std::pair<std::uint64_t, HttpResponse>> answers;
    {
        std::lock_guard guard(mailbox->lock);
        answers.swap(mailbox->answers);
    }
    for (auto& [id, response] : answers) {
        const auto found = connections.find(id);
        if (found != connections.end() && found->second->phase == Phase::Answering)
            deliver(*found->second, std::move(response));
    }
}

void HttpServer::Loop::deliver(Connection& connection, HttpResponse response)
{
    if (response.eventStream) {
        std::vector<Connection*> group;
        for (auto& [id, other] : connections)
            if (other->phase == Phase::Streaming && other->group == response.streamGroup)
                group.push_back(other.get());
        // The newest stream of a page is the one it reads; an older one is likely a page reloaded.
        for (std::size_t extra = 0; extra + limits.streamsPerGroup <= group.size(); ++extra)
            close(group[extra]->id);
        connection.phase = Phase::Streaming;
        connection.group = response.streamGroup;
        send(connection, serialize(response, defaults, false));
        send(connection, feed(connection.seen));
        countConnections();
        return;
    }
    connection.phase = connection.keepAlive ? Phase::Reading : Phase::Closing;
    connection.lastActivity = Clock::now();
    const std::uint64_t id = connection.id;
    send(connection, serialize(response, defaults, connection.keepAlive));
    // A client may have sent its next request already.
    if (connections.count(id) && connection.phase == Phase::Reading && connection.reader.started()) {
        connection.requestStarted = Clock::now();
        serveBuffered(connection);
    }
}

void HttpServer::Loop::feedStreams()
{
    std::vector<Connection*> streams;
    for (auto& [id, connection] : connections)
        if (connection->phase == Phase::Streaming)
            streams.push_back(connection.get());
    for (Connection* stream : streams)
        send(*stream, feed(stream->seen));
}

void HttpServer::Loop::send(Connection& connection, std::string bytes)
{
    const std::uint64_t id = connection.id;
    if (!bytes.empty())
        connection.output += bytes;
    while (!connection.output.empty()) {
        const ssize_t sent =
            ::send(connection.socket, connection.output.data(), connection.output.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (sent <= 0) {
            close(id);
            return;
        }
        connection.output.erase(0, static_cast<std::size_t>(sent));
        connection.lastWrite = Clock::now();
    }
    if (connection.output.size() > limits.largestUnsentOutput) {
        close(id);
        return;
    }
    if (connection.output.empty() && connection.phase == Phase::Closing) {
        close(id);
        return;
    }
    updateInterest(connection);
}

void HttpServer::Loop::onWritable(Connection& connection)
{
    send(connection, {});
}

void HttpServer::Loop::updateInterest(Connection& connection)
{
    epoll_event event{};
    event.events = EPOLLRDHUP;
    if (connection.phase == Phase::Reading || connection.phase == Phase::Streaming)
        event.events |= EPOLLIN;
    if (!connection.output.empty())
        event.events |= EPOLLOUT;
    event.data.u64 = connection.id;
    epoll_ctl(epoll, EPOLL_CTL_MOD, connection.socket, &event);
}

void HttpServer::Loop::checkDeadlines(Clock::time_point now)
{
    std::vector<std::uint64_t> expired;
    std::vector<Connection*> late;
    std::vector<Connection*> quiet;
    for (auto& [id, connection] : connections) {
        Connection& c = *connection;
        if (!c.output.empty() && now - c.lastWrite >= limits.idleTimeout) {
            expired.push_back(id);  // the client stopped reading
            continue;
        }
        switch (c.phase) {
        case Phase::Reading:
            if (c.reader.started() ? now - c.requestStarted >= limits.headDeadline
                                   : now - c.lastActivity >= limits.idleTimeout)
                expired.push_back(id);
            break;
        case Phase::Answering:
            if (now >= c.answerDue)
                late.push_back(&c);
            break;
        case Phase::Streaming:
            if (now - c.lastWrite >= limits.heartbeat && c.output.empty())
                quiet.push_back(&c);
            break;
        case Phase::Closing:
            break;
        }
    }
    for (const std::uint64_t id : expired)
        close(id);
    for (Connection* connection : late) {
        connection->keepAlive = false;
        deliver(*connection, HttpResponse::text(503, "the program did not answer in time\n"));
    }
    for (Connection* stream : quiet)
        send(*stream, ": still here\n\n");
}

int HttpServer::Loop::millisecondsUntilNextDeadline(Clock::time_point now) const
{
    Clock::time_point next = now + limits.idleTimeout;
    if (stopping)
        next = std::min(next, stopBy);
    for (const auto& [id, connection] : connections) {
        const Connection& c = *connection;
        if (!c.output.empty())
            next = std::min(next, c.lastWrite + limits.idleTimeout);
        switch (c.phase) {
        case Phase::Reading:
            next = std::min(next, c.reader.started() ? c.requestStarted + limits.headDeadline
                                                     : c.lastActivity + limits.idleTimeout);
            break;
        case Phase::Answering:
            next = std::min(next, c.answerDue);
            break;
        case Phase::Streaming:
            next = std::min(next, c.lastWrite + limits.heartbeat);
            break;
        case Phase::Closing:
            break;
        }
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
    return static_cast<int>(std::clamp<long long>(wait, 0, 60000));
}

void HttpServer::Loop::close(std::uint64_t id)
{
    const auto found = connections.find(id);
    if (found == connections.end())
        return;
    const int socket = found->second->socket;
    epoll_ctl(epoll, EPOLL_CTL_DEL, socket, nullptr);
    ::close(socket);
    connections.erase(found);
    countConnections();
}

void HttpServer::Loop::countConnections()
{
    connectionCount = connections.size();
    streamCount = static_cast<std::size_t>(std::count_if(connections.begin(), connections.end(), [](const auto& entry) {
        return entry.second->phase == Phase::Streaming;
    }));
}

void HttpServer::Loop::closeAll()
{
    while (!connections.empty())
        close(connections.begin()->first);
    {
        std::lock_guard guard(mailbox->lock);
        mailbox->open = false;
        if (mailbox->wakeFd >= 0)
            ::close(mailbox->wakeFd);
        mailbox->wakeFd = -1;
    }
    if (listenSocket >= 0)
        ::close(listenSocket);
    if (epoll >= 0)
        ::close(epoll);
    listenSocket = -1;
    epoll = -1;
    connectionCount = 0;
    streamCount = 0;
}

HttpServer::HttpServer(ServerLimits limits, Handler handler, StreamFeed feed,
                       std::vector<std::pair<std::string, std::string>> defaultHeaders)
    : loop(std::make_unique<Loop>(limits, std::move(handler), std::move(feed), std::move(defaultHeaders)))
{}

HttpServer::~HttpServer()
{
    stop({}, std::chrono::milliseconds(0));
}

bool HttpServer::start(int port, std::string& error)
{
    if (loop->thread.joinable()) {
        error = "the server runs already";
        return false;
    }
    if (!loop->open(port, port_, error))
        return false;
    loop->thread = std::thread([this] { loop->run(); });
    return true;
}

void HttpServer::wake()
{
    loop->wake();
}

void HttpServer::stop(const std::string& farewell, std::chrono::milliseconds grace)
{
    if (!loop->thread.joinable())
        return;
    loop->requestStop(farewell, grace);
    loop->thread.join();
}

std::size_t HttpServer::openConnections() const
{
    return loop->connectionCount;
}
std::size_t HttpServer::openStreams() const
{
    return loop->streamCount;
}

}  // namespace web
