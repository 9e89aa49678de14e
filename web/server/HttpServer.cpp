/*
 * Serves HTTP on the loopback address from a single thread that runs one Asio context. A
 * connection goes round a cycle of waiting for a first byte, reading the head and body, handing
 * the request to the handler, writing the answer and waiting again, until it is closed or turned
 * into an event stream that is only written to. Session state belongs to the loop's thread:
 * replies, wakes and the stop request come from other threads as tasks posted to the context, and
 * the counters they may read are atomics. Each completion handler holds its session by shared
 * pointer and checks `closed` first, since a session can be closed while its operations are still
 * in flight. Bytes held are charged per session and in total, and growth past the total closes the
 * oldest connections without the key. Listening comes before serving, and stopping joins the
 * thread before the remaining sessions are closed.
 */
#include "web/server/HttpServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <array>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace web {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using Parser = http::request_parser<http::string_body>;

// What a connection waiting for its next request reads at once: an idle connection holds no more.
constexpr std::size_t firstRead = 512;

// True for errors of the parser's own category, which can still be answered with a status. End of
// stream and partial message share that category but mean the client stopped sending, so they are
// left out and lead to a plain close, as do socket errors and timeouts, whose categories differ.
bool isProtocolFault(const beast::error_code& error)
{
    return error.category() == http::make_error_code(http::error::bad_method).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
}

// Expects a fault that isProtocolFault has accepted; anything without a status of its own here
// becomes 400.
int statusOf(const beast::error_code& fault)
{
    if (fault == http::error::header_limit || fault == http::error::buffer_overflow)
        return 431;
    if (fault == http::error::body_limit)
        return 413;
    return 400;
}

// Two Host or Content-Length fields (or a list of lengths) would let two readers of one request
// disagree about it, so they are refused rather than chosen between.
bool readsTwoWays(const Parser::value_type& head)
{
    if (head.count(http::field::host) > 1 || head.count(http::field::content_length) > 1)
        return true;
    const auto length = head.find(http::field::content_length);
    // A single field can carry a list too: "5, 5" counts as one field, and its comma gives it
    // away.
    return length != head.end() && length->value().find(',') != beast::string_view::npos;
}

// Copies the head out of the parser, which is destroyed before the handler runs; the body is left
// empty for onHead to fill. The target is split at the first question mark only: "/a?b=1?c" gives
// path "/a" and query "b=1?c". Without one, find returns npos and substr takes the whole target as
// the path.
HttpRequest requestOf(const Parser::value_type& head, std::string peer)
{
    HttpRequest request;
    request.method = std::string(head.method_string());
    const beast::string_view target = head.target();
    const std::size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != beast::string_view::npos)
        request.query = std::string(target.substr(question + 1));
    for (const auto& field : head)
        request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    request.peer = std::move(peer);
    return request;
}

// Each set replaces an earlier field of the same name, so the order is the precedence: the
// server's defaults, then the response's own headers, then its content type. A template because
// ordinary answers have a string body and stream heads an empty one.
template <typename Body>
void addHeaders(http::response<Body>& message, const HttpResponse& response,
                const std::vector<std::pair<std::string, std::string>>& defaults)
{
    message.result(static_cast<unsigned>(response.status));
    for (const auto& [name, value] : defaults)
        message.set(name, value);
    for (const auto& [name, value] : response.headers)
        message.set(name, value);
    if (!response.contentType.empty())
        message.set(http::field::content_type, response.contentType);
}

}  // namespace

// Owns the sockets and timers and everything about the connections. Once run has started, other
// threads may only call post, wake and requestStop, which hand their work to the context, and read
// the atomics; closeAll is for after the thread has been joined.
class HttpServer::Loop {
public:
    // Where answers from other threads go. It outlives the loop while any Reply holds it, and takes
    // nothing once the loop has gone.
    struct Mailbox {
        std::mutex lock;
        bool open = true;
        Loop* loop = nullptr;
    };

    Loop(ServerLimits limits, Handler handler, StreamFeed feed,
         std::vector<std::pair<std::string, std::string>> defaults, KeyCheck holdsKey)
        : limits(limits),
          handler(std::move(handler)),
          feed(std::move(feed)),
          defaults(std::move(defaults)),
          holdsKey(std::move(holdsKey))
    {
        mailbox->loop = this;
    }
    // Taking the lock waits for a Reply that is just posting; one that comes later finds the
    // mailbox shut and drops its answer instead of reaching a destroyed loop.
    ~Loop()
    {
        std::lock_guard guard(mailbox->lock);
        mailbox->open = false;
    }

    platform::Expected<int> open(int port);
    void run();
    void wake();
    void requestStop(const std::string& farewell, std::chrono::milliseconds grace);
    void closeAll();
    void post(const std::weak_ptr<void>& session, std::uint64_t request, HttpResponse response);

    // These three are copies written by the loop for other threads to read; its decisions use
    // `sessions` and `held` instead.
    std::atomic<std::size_t> connectionCount{0};
    std::atomic<std::size_t> streamCount{0};
    std::atomic<std::size_t> heldInAll{0};
    // A std::thread destroyed while joinable ends the program, so it has to be joined before the
    // loop is destroyed.
    std::thread thread;

private:
    // One connection. The map `sessions` and the handlers in flight share ownership, so a closed
    // session stays in memory until its last handler has run, and the buffers those handlers use
    // stay valid with it.
    struct Session {
        Session(tcp::socket socket, std::uint64_t id, std::size_t largestBuffered)
            : stream(std::move(socket)), id(id), buffer(largestBuffered), answerTimer(stream.get_executor())
        {}
        beast::tcp_stream stream;
        std::uint64_t id;
        std::string peer;
        beast::flat_buffer buffer;
        std::optional<Parser> parser;
        std::optional<http::response<http::string_body>> answer;
        asio::steady_timer answerTimer;
        std::uint64_t request = 0;  // the number of the request last read
        bool awaiting = false;      // its answer
        unsigned version = 11;
        bool keepAlive = true;
        bool headOnly = false;
        bool holdsKey = false;
        bool closed = false;
        bool streaming = false;
        bool writing = false;
        bool closeWhenSent = false;
        std::string group;
        // How far the feed has brought this stream; the feed moves it on through a reference, so
        // each stream catches up at its own pace.
        std::uint64_t seen = 0;
        std::deque<std::string> queue;
        // The sum of the sizes in `queue`, including the front one while it is being written.
        std::size_t queued = 0;
        Clock::time_point lastWrite = Clock::now();
        // What recharge last counted for this session, and so its exact share of the loop's total;
        // close gives this amount back.
        std::size_t held = 0;
    };
    using SessionPointer = std::shared_ptr<Session>;

    void accept();
    void onAccepted(const beast::error_code& error, tcp::socket socket);
    void admit(tcp::socket socket);
    void awaitRequest(const SessionPointer& session);
    void readHead(const SessionPointer& session);
    void onHead(const SessionPointer& session);
    void dispatch(const SessionPointer& session, HttpRequest request);
    void answer(const SessionPointer& session, HttpResponse response);
    void startStream(const SessionPointer& session, const HttpResponse& response);
    void enqueue(const SessionPointer& session, std::string text);
    void writeQueued(const SessionPointer& session);
    void watchForHangUp(const SessionPointer& session);
    void feedStreams();
    void beat();
    void refuse(const SessionPointer& session, const beast::error_code& error);
    void refuse(const SessionPointer& session, int status);
    void finish(const SessionPointer& session);
    void drain(const SessionPointer& session);
    bool recharge(Session& session);
    void close(Session& session);
    Session* oldestWithoutKey();
    std::vector<SessionPointer> streams() const;
    void count();

    ServerLimits limits;
    Handler handler;
    StreamFeed feed;
    std::vector<std::pair<std::string, std::string>> defaults;
    KeyCheck holdsKey;
    std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
    // First, so that it goes last: the sockets and timers below belong to it.
    asio::io_context context{1};
    // Keeps run from returning when nothing is pending; requestStop lets go of it.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{context.get_executor()};
    tcp::acceptor acceptor{context};
    asio::steady_timer acceptTimer{context};
    asio::steady_timer heartbeat{context};
    asio::steady_timer stopTimer{context};
    // Set while a feeding round is posted but has not begun, so that many wakes cost one round.
    std::atomic<bool> feedPending{false};
    bool acceptPaused = false;
    bool stopping = false;
    std::uint64_t nextId = 1;
    // Ordered by id, which is the order of arrival: making room closes the oldest.
    std::map<std::uint64_t, SessionPointer> sessions;
    // The sum of `held` over the open sessions. It changes only in recharge and close, together
    // with the session's own figure.
    std::size_t held = 0;
};

// Shared by all copies of one Reply, so `used` counts for all of them together. The session is
// held weakly, so a Reply that is kept for long does not keep a closed connection in memory, and
// as void because Session is private to Loop; post casts it back.
struct HttpServer::Reply::Target {
    std::shared_ptr<Loop::Mailbox> mailbox;
    std::weak_ptr<void> session;
    std::uint64_t request = 0;
    std::atomic<bool> used{false};
};

// The exchange lets just one call through, even when copies are called from several threads at
// once. The lock is held across the post so that the loop cannot be destroyed between the check of
// `open` and the use of its pointer. A Reply without a target does nothing.
void HttpServer::Reply::operator()(HttpResponse response) const
{
    if (!target || target->used.exchange(true))
        return;
    std::lock_guard guard(target->mailbox->lock);
    if (target->mailbox->open)
        target->mailbox->loop->post(target->session, target->request, std::move(response));
}

// Each step runs only if those before it succeeded, so the message tells of the first failure.
// With port 0 the system picks one, which is why the result is read back from the socket instead
// of returning the argument.
platform::Expected<int> HttpServer::Loop::open(int port)
{
    if (port < 0 || port > 65535) {
        return platform::failure("cannot listen on 127.0.0.1 port " + std::to_string(port));
    }
    beast::error_code failure;
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port));
    acceptor.open(endpoint.protocol(), failure);
    if (!failure)
        acceptor.set_option(asio::socket_base::reuse_address(true), failure);
    if (!failure)
        acceptor.bind(endpoint, failure);
    if (!failure)
        acceptor.listen(asio::socket_base::max_listen_connections, failure);
    if (failure) {
        return platform::failure("cannot listen on 127.0.0.1 port " + std::to_string(port) + ": " + failure.message());
    }
    return acceptor.local_endpoint().port();
}

// The first accept and the heartbeat are queued here, then the calling thread is the loop's until
// the context stops.
void HttpServer::Loop::run()
{
    accept();
    beat();
    context.run();
}

// Called on any thread; the checks run later on the loop's, where session state may be read. An
// answer after the deadline finds `awaiting` false, because the 503 has cleared it, and is
// dropped. Since the work is posted, a handler that replies before returning does not re-enter
// answer from within dispatch.
void HttpServer::Loop::post(const std::weak_ptr<void>& session, std::uint64_t request, HttpResponse response)
{
    asio::post(context, [this, session, request, response = std::move(response)]() mutable {
        const auto owner = std::static_pointer_cast<Session>(session.lock());
        if (owner && !owner->closed && owner->awaiting && owner->request == request)
            answer(owner, std::move(response));
    });
}

void HttpServer::Loop::wake()
{
    if (!feedPending.exchange(true))
        asio::post(context, [this] {
            // Cleared before feeding, not after: a wake that comes during the round then posts
            // another one, and its news is not missed.
            feedPending = false;
            feedStreams();
        });
}

// Runs on the loop, and only the first request counts. Connections that are not streams are closed
// at once. Streams get the farewell behind what is already queued, then a shut sending side, and
// have until `grace` ends to take it.
void HttpServer::Loop::requestStop(const std::string& farewell, std::chrono::milliseconds grace)
{
    asio::post(context, [this, farewell, grace] {
        if (stopping)
            return;
        stopping = true;
        work.reset();
        beast::error_code ignored;
        acceptor.close(ignored);
        acceptTimer.cancel();
        heartbeat.cancel();
        // Copied first, because close and enqueue can erase from `sessions`, which would break a
        // loop over the map itself.
        std::vector<SessionPointer> all;
        for (const auto& [id, session] : sessions)
            all.push_back(session);
        for (const SessionPointer& session : all) {
            if (!session->streaming) {
                close(*session);
                continue;
            }
            session->closeWhenSent = true;
            enqueue(session, farewell);
            // With no write in flight the queue is empty, as when the farewell is empty, so no
            // completion will come to finish the stream; otherwise writeQueued does it after the
            // last text.
            if (!session->closed && !session->writing)
                finish(session);
        }
        if (sessions.empty()) {
            context.stop();
            return;
        }
        stopTimer.expires_after(grace);
        stopTimer.async_wait([this](const beast::error_code&) { context.stop(); });
    });
}

// Runs on the thread that joined the loop. Each close erases its session from the map, which is
// what ends the loop.
void HttpServer::Loop::closeAll()
{
    while (!sessions.empty())
        close(*sessions.begin()->second);
    beast::error_code ignored;
    acceptor.close(ignored);
    count();
}

// Keeps one accept pending at a time: onAccepted calls this again after each result, or leaves it
// to the retry timer or to close while accepting is paused.
void HttpServer::Loop::accept()
{
    if (stopping || acceptPaused)
        return;
    acceptor.async_accept(
        context, [this](const beast::error_code& error, tcp::socket socket) { onAccepted(error, std::move(socket)); });
}

void HttpServer::Loop::onAccepted(const beast::error_code& error, tcp::socket socket)
{
    if (stopping || error == asio::error::operation_aborted)
        return;
    // Out of descriptors or memory. ENFILE, the system-wide limit on open files, is compared by
    // number beside the process's own limit, no_descriptors.
    if (error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
        error == asio::error::no_memory || error.value() == ENFILE) {
        // Trying again at once would spin: the next closed connection frees a descriptor (see close),
        // and descriptors the rest of the program gives back are noticed a little later.
        acceptPaused = true;
        acceptTimer.expires_after(limits.acceptRetry);
        acceptTimer.async_wait([this](const beast::error_code& cancelled) {
            // Close may have resumed accepting after this timer expired but before its handler
            // ran, when cancelling comes too late; the flag then prevents a second accept beside
            // the first.
            if (cancelled || !acceptPaused)
                return;
            acceptPaused = false;
            accept();
        });
        return;
    }
    // Other errors concern only the one connection that failed, so accepting goes on.
    if (!error)
        admit(std::move(socket));
    accept();
}

// Makes room before adding, so the number of sessions stays within the limit. Returning without a
// session destroys the socket, which closes the newcomer's connection.
void HttpServer::Loop::admit(tcp::socket socket)
{
    if (sessions.size() >= limits.connectionsInAll) {
        Session* victim = oldestWithoutKey();
        if (!victim)
            return;  // every connection holds the key: the newcomer, which has shown nothing, waits
        close(*victim);
    }
    // The last argument caps how far the read buffer may grow: with the default limits 16384 +
    // 65536 + 512 = 82432 bytes.
    const auto session =
        std::make_shared<Session>(std::move(socket), nextId++, limits.largestHead + limits.largestBody + firstRead);
    beast::error_code ignored;
    session->peer = session->stream.socket().remote_endpoint(ignored).address().to_string();
    // Entered before the first read, since close finds a session by its id and expects every open
    // one to be in the map.
    sessions.emplace(session->id, session);
    count();
    awaitRequest(session);
}

// Starts the wait for one request. The parser is made anew because it reads a single message;
// bytes already in the buffer belong to the next request and go straight to readHead, as no
// further byte need arrive to announce it.
void HttpServer::Loop::awaitRequest(const SessionPointer& session)
{
    session->parser.emplace();
    session->parser->header_limit(static_cast<std::uint32_t>(limits.largestHead));
    session->parser->body_limit(limits.largestBody);
    if (session->buffer.size() > 0) {
        readHead(session);  // pipelined: the next request has begun already
        return;
    }
    // Gives back the room the last request needed, so that an idle connection is charged little.
    session->buffer.shrink_to_fit();
    if (!recharge(*session))
        return;
    session->stream.expires_after(limits.idleTimeout);
    session->stream.async_read_some(session->buffer.prepare(firstRead),
                                    [this, session](const beast::error_code& error, std::size_t got) {
                                        if (session->closed)
                                            return;
                                        // No request has begun, so there is nothing to answer.
                                        if (error)
                                            return close(*session);
                                        session->buffer.commit(got);
                                        readHead(session);
                                    });
}

void HttpServer::Loop::readHead(const SessionPointer& session)
{
    // Set once for the whole head, however many reads it takes: sending a byte now and then does
    // not extend it.
    session->stream.expires_after(limits.headDeadline);
    http::async_read_header(session->stream, session->buffer, *session->parser,
                            [this, session](const beast::error_code& error, std::size_t) {
                                if (session->closed)
                                    return;
                                if (error)
                                    return refuse(session, error);
                                // The buffer may have grown, and this very session may be the one
                                // closed to make up for it.
                                if (recharge(*session))
                                    onHead(session);
                            });
}

// Judges the head before any more of the body is read. Targets that do not start with a slash,
// such as "*" or a full URL, are refused, as are versions other than 1.0 and 1.1.
void HttpServer::Loop::onHead(const SessionPointer& session)
{
    const Parser::value_type& head = session->parser->get();
    if (readsTwoWays(head) || !head.target().starts_with('/') || (head.version() != 10 && head.version() != 11))
        return refuse(session, 400);
    HttpRequest request = requestOf(head, session->peer);
    // Once shown, the key counts for the rest of the connection and is not asked for again. With
    // no KeyCheck given, no connection ever holds it.
    if (!session->holdsKey && holdsKey && holdsKey(request))
        session->holdsKey = true;
    if (!session->holdsKey) {
        // A stated length is refused up front: with the default of 1024, a length of 1024 passes
        // and 1025 gets 413. A chunked body states none, counts as 0 here and is held to the limit
        // set below.
        if (session->parser->content_length().value_or(0) > limits.largestBodyWithoutKey)
            return refuse(session, 413);
        session->parser->body_limit(limits.largestBodyWithoutKey);  // a chunked body, as it comes
    }
    // No body is to come, so a further read is not needed.
    if (session->parser->is_done())
        return dispatch(session, std::move(request));
    session->stream.expires_after(limits.headDeadline);
    http::async_read(
        session->stream, session->buffer, *session->parser,
        [this, session, request = std::move(request)](const beast::error_code& error, std::size_t) mutable {
            if (session->closed)
                return;
            if (error)
                return refuse(session, error);
            request.body = std::move(session->parser->get().body());
            dispatch(session, std::move(request));
        });
}

// Takes what the answer needs from the head and then frees the parser; `head` refers into it and
// must not be used after the reset.
void HttpServer::Loop::dispatch(const SessionPointer& session, HttpRequest request)
{
    const Parser::value_type& head = session->parser->get();
    session->version = head.version();
    session->keepAlive = head.keep_alive();
    session->headOnly = head.method() == http::verb::head;
    session->parser.reset();
    session->awaiting = true;
    const std::uint64_t number = ++session->request;
    // The socket has nothing to do while the handler works, so its deadline is lifted and the
    // answer's own timer takes over.
    session->stream.expires_never();
    session->answerTimer.expires_after(limits.answerDeadline);
    session->answerTimer.async_wait([this, session, number](const beast::error_code& cancelled) {
        // A timer that had already expired when answer cancelled it still runs this without an
        // error. Comparing numbers keeps the timer of request 7 from answering request 8 on the
        // same connection.
        if (cancelled || session->closed || !session->awaiting || session->request != number)
            return;
        // The connection ends after the 503.
        session->keepAlive = false;
        answer(session, HttpResponse::text(503, "the program did not answer in time\n"));
    });
    if (!recharge(*session))
        return;
    Reply reply;
    reply.target = std::make_shared<Reply::Target>();
    reply.target->mailbox = mailbox;
    reply.target->session = session;
    reply.target->request = number;
    handler(request, std::move(reply));
}

// The one way out for handler answers, the 503 and refusals. Clearing `awaiting` first turns away
// a later answer to the same request.
void HttpServer::Loop::answer(const SessionPointer& session, HttpResponse response)
{
    session->awaiting = false;
    session->answerTimer.cancel();
    if (response.eventStream)
        return startStream(session, response);
    http::response<http::string_body> message{http::status::ok, session->version};
    addHeaders(message, response, defaults);
    message.body() = std::move(response.body);
    message.keep_alive(session->keepAlive);
    // States the length from the body as it is now, so it has to come before the body is cleared.
    message.prepare_payload();
    // The length of what GET would have sent, and nothing after the head.
    if (session->headOnly)
        message.body().clear();
    // Kept in the session because the asynchronous write reads from it until it completes.
    session->answer.emplace(std::move(message));
    if (!recharge(*session))
        return;
    session->stream.expires_after(limits.writeDeadline);
    http::async_write(session->stream, *session->answer, [this, session](const beast::error_code& error, std::size_t) {
        if (session->closed)
            return;
        session->answer.reset();
        if (error)
            return close(*session);
        if (!session->keepAlive)
            return finish(session);
        awaitRequest(session);
    });
}

// Turns the connection into an event stream, which does not go back to reading requests. The head
// passes through the same queue as the events, so it is sent before them.
void HttpServer::Loop::startStream(const SessionPointer& session, const HttpResponse& response)
{
    // Oldest connection first, without this session, which is not marked as streaming yet. With a
    // limit of 2 and two streams open, 0 + 2 <= 2 closes the first and 1 + 2 <= 2 fails, so one
    // stays and the new stream makes two.
    std::vector<SessionPointer> group;
    for (const SessionPointer& other : streams())
        if (other->group == response.streamGroup)
            group.push_back(other);
    // The newest stream of a page is the one it reads; an older one is likely a page reloaded.
    for (std::size_t extra = 0; extra + limits.streamsPerGroup <= group.size(); ++extra)
        close(*group[extra]);
    session->streaming = true;
    session->group = response.streamGroup;
    http::response<http::empty_body> head{http::status::ok, session->version};
    addHeaders(head, response, defaults);
    // The stream ends when the connection closes, so its head states no length.
    head.keep_alive(false);
    std::ostringstream serialized;
    serialized << head;
    count();
    watchForHangUp(session);
    enqueue(session, serialized.str());
    if (!session->closed)
        enqueue(session, feed(session->seen));
}

// Adds text to a stream and starts a write if none is running; otherwise the running write's
// completion sends it in turn. It may close the session, so callers that go on using it check
// `closed`.
void HttpServer::Loop::enqueue(const SessionPointer& session, std::string text)
{
    if (text.empty() || session->closed)
        return;
    session->queued += text.size();
    session->queue.push_back(std::move(text));
    if (session->queued > limits.largestStreamQueue)
        return close(*session);  // its page does not read: it would only fall further behind
    if (recharge(*session) && !session->writing)
        writeQueued(session);
}

// One write at a time, or texts could mix on the wire. The front string is sent from where it lies
// in the queue: a deque does not move its elements when others are added behind them, and this one
// is popped only after the write.
void HttpServer::Loop::writeQueued(const SessionPointer& session)
{
    session->writing = true;
    session->stream.expires_after(limits.writeDeadline);
    asio::async_write(session->stream, asio::buffer(session->queue.front()),
                      [this, session](const beast::error_code& error, std::size_t) {
                          if (session->closed)
                              return;
                          session->writing = false;
                          if (error)
                              return close(*session);
                          session->queued -= session->queue.front().size();
                          session->queue.pop_front();
                          session->lastWrite = Clock::now();
                          // The charge can only shrink here, so this closes nobody and its result
                          // is not needed.
                          recharge(*session);
                          if (!session->queue.empty())
                              return writeQueued(session);
                          if (session->closeWhenSent)
                              finish(session);
                      });
}

void HttpServer::Loop::watchForHangUp(const SessionPointer& session)
{
    // A stream is only written to, so a client that goes away would be noticed at the next event only;
    // watching for the end of what it sends notices at once. Anything else it sends is dropped.
    session->stream.socket().async_wait(tcp::socket::wait_read, [this, session](const beast::error_code& error) {
        if (session->closed)
            return;
        // What arrives is read, not left, because unread bytes would make the next wait complete
        // at once, over and over.
        std::array<char, firstRead> dropped;
        beast::error_code failure = error;
        if (!failure && session->stream.socket().read_some(asio::buffer(dropped), failure) == 0 && !failure)
            failure = asio::error::eof;
        if (failure)
            return close(*session);
        watchForHangUp(session);
    });
}

// Goes over the copy that streams() returns, as enqueue may close a session and erase it from the
// map.
void HttpServer::Loop::feedStreams()
{
    for (const SessionPointer& stream : streams())
        enqueue(stream, feed(stream->seen));
}

// Rearms itself after each round. Only streams quiet for a full interval get the comment: with 10
// s, a stream last written at 1 s is passed over at 10 s (9 s quiet) and written to at 20 s, so a
// silence can last almost two intervals.
void HttpServer::Loop::beat()
{
    heartbeat.expires_after(limits.heartbeat);
    heartbeat.async_wait([this](const beast::error_code& cancelled) {
        if (cancelled)
            return;
        const Clock::time_point now = Clock::now();
        for (const SessionPointer& stream : streams())
            if (!stream->writing && now - stream->lastWrite >= limits.heartbeat)
                enqueue(stream, ": still here\n\n");
        beat();
    });
}

void HttpServer::Loop::refuse(const SessionPointer& session, const beast::error_code& error)
{
    if (isProtocolFault(error))
        return refuse(session, statusOf(error));
    close(*session);  // a deadline passed, or the client went away
}

// After a fault it is unknown where the next request would begin, so the buffered bytes are
// dropped and the connection ends after the answer. `headOnly` may still be set from an earlier
// request and would take the text away.
void HttpServer::Loop::refuse(const SessionPointer& session, int status)
{
    session->parser.reset();
    session->buffer.consume(session->buffer.size());
    session->keepAlive = false;
    session->headOnly = false;
    answer(session, HttpResponse::text(status, "the request was not understood\n"));
}

void HttpServer::Loop::finish(const SessionPointer& session)
{
    // Closing with unread bytes would reset the connection, and the client could lose the answer it was
    // sent: the sending side is shut, and what the client still sends is read and dropped for a while.
    beast::error_code ignored;
    session->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    // One deadline for the whole drain, not renewed by each read, so a client that keeps sending
    // cannot hold the connection open.
    session->stream.expires_after(limits.headDeadline);
    drain(session);
}

// Reads and forgets until the client closes or the deadline passes; either comes as an error and
// closes the session. Clearing first keeps the buffer from growing.
void HttpServer::Loop::drain(const SessionPointer& session)
{
    session->buffer.clear();
    session->stream.async_read_some(session->buffer.prepare(firstRead),
                                    [this, session](const beast::error_code& error, std::size_t) {
                                        if (session->closed)
                                            return;
                                        if (error)
                                            return close(*session);
                                        drain(session);
                                    });
}

// Counts the session's bytes anew and swaps its old share of the total for the new one: with 1000
// held, a session going from 200 to 500 makes 1300. Returns false if the session itself was
// closed, after which the caller must stop. Not for a closed session, whose new charge nobody
// would give back.
bool HttpServer::Loop::recharge(Session& session)
{
    std::size_t now = session.buffer.capacity() + session.queued;
    if (session.answer)
        now += session.answer->body().size();
    if (session.parser)
        now += session.parser->get().body().capacity();
    held = held - session.held + now;
    const bool grew = now > session.held;
    session.held = now;
    heldInAll = held;
    // Only growth closes others; a session that shrinks while the total is still over the limit
    // does not. When all that remain hold the key, nobody is closed and the total may stay above
    // the limit.
    while (grew && held > limits.largestHeldInAll) {
        Session* victim = oldestWithoutKey();
        if (!victim)
            break;
        close(*victim);
    }
    return !session.closed;
}

// The single place where a session ends; a second call does nothing. `closed` is set first, and
// the handlers that the closed socket and timer complete see it and return. The charge is given
// back before the session leaves the map.
void HttpServer::Loop::close(Session& session)
{
    if (session.closed)
        return;
    session.closed = true;
    beast::error_code ignored;
    session.stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    session.stream.close();
    session.answerTimer.cancel();
    held -= session.held;
    heldInAll = held;
    session.held = 0;
    const SessionPointer keep = sessions[session.id];  // the handlers in flight hold it too
    sessions.erase(session.id);
    count();
    // The socket closed above has freed a descriptor, so accepting resumes without waiting for the
    // retry timer.
    if (acceptPaused) {
        acceptPaused = false;
        acceptTimer.cancel();
        accept();
    }
    // The last client is gone during a stop, so the rest of the grace period need not be waited
    // out.
    if (stopping && sessions.empty())
        context.stop();
}

// Streams count like any other connection. The pointer is good only until its session is closed,
// so callers use it at once.
HttpServer::Loop::Session* HttpServer::Loop::oldestWithoutKey()
{
    for (const auto& [id, session] : sessions)
        if (!session->holdsKey)
            return session.get();
    return nullptr;
}

std::vector<HttpServer::Loop::SessionPointer> HttpServer::Loop::streams() const
{
    std::vector<SessionPointer> found;
    for (const auto& [id, session] : sessions)
        if (session->streaming)
            found.push_back(session);
    return found;
}

// To be called after each change to `sessions` or to a `streaming` flag; otherwise other threads
// read old numbers.
void HttpServer::Loop::count()
{
    connectionCount = sessions.size();
    streamCount = streams().size();
}

HttpServer::HttpServer(ServerLimits limits, Handler handler, StreamFeed feed,
                       std::vector<std::pair<std::string, std::string>> defaultHeaders, KeyCheck holdsKey)
    : loop_(std::make_unique<Loop>(limits, std::move(handler), std::move(feed), std::move(defaultHeaders),
                                   std::move(holdsKey)))
{}

// Stopping with no farewell joins the loop's thread, which is never this one: nothing in it throws, and
// were it to, ending the program is all that is left, as the loop would run on over freed state.
// NOLINTNEXTLINE(bugprone-exception-escape)
HttpServer::~HttpServer()
{
    stop({}, std::chrono::milliseconds(0));
}

// Opens the socket on the caller's thread, so it belongs before serve(). On failure port() keeps
// its earlier value.
platform::Expected<void> HttpServer::listen(int port)
{
    const auto bound = loop_->open(port);
    if (!bound)
        return platform::failure(bound.error());
    port_ = *bound;
    return {};
}

void HttpServer::serve()
{
    // A second call while the thread runs does nothing.
    if (!loop_->thread.joinable())
        loop_->thread = std::thread([this] { loop_->run(); });
}

void HttpServer::wake()
{
    loop_->wake();
}

// Does nothing if the thread was not started or has been joined already. It waits for the loop's
// thread, so it must not be called from a handler, which runs on that thread. Only after the join
// may closeAll touch the sessions from here.
void HttpServer::stop(const std::string& farewell, std::chrono::milliseconds grace)
{
    if (!loop_->thread.joinable())
        return;
    loop_->requestStop(farewell, grace);
    loop_->thread.join();
    loop_->closeAll();
}

std::size_t HttpServer::openConnections() const
{
    return loop_->connectionCount;
}

std::size_t HttpServer::openStreams() const
{
    return loop_->streamCount;
}

// The total as of the last recharge or close, not measured at the time of the call.
std::size_t HttpServer::heldBytes() const
{
    return loop_->heldInAll;
}

}  // namespace web
