/*
 * Loads the page's files into a map, binds the port and answers each request from that map, from
 * the snapshot board or by passing an action on. Start-up order matters: files are read first,
 * then the port is bound, the guard learns it, the board's listener is attached and serving
 * begins. A request is matched against the loaded files, then the token trade, and everything
 * after that needs a session. Publishing on the board wakes the server, which asks nextEvents what
 * each stream still lacks.
 */
#include "web/server/WebServer.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <iterator>
#include <regex>

namespace fs = std::filesystem;

namespace web {

namespace {

using Json = nlohmann::json;

// Long enough for a page to receive the last event, short enough not to hold up the program's end.
constexpr std::chrono::milliseconds farewellGrace{500};

std::optional<std::string> readFile(const fs::path& path)
{
    // Binary mode keeps the bytes as stored, with no line-ending translation, which matters for
    // what is sent on unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Doubles as the list of what may be served: start skips a file when this returns null. The
// comparison is case-sensitive, so "logo.SVG" gets null.
const char* contentTypeOf(const fs::path& file)
{
    const std::string extension = file.extension().string();
    if (extension == ".js")
        return "text/javascript; charset=utf-8";
    if (extension == ".css")
        return "text/css; charset=utf-8";
    if (extension == ".svg")
        return "image/svg+xml";
    if (extension == ".html")
        return "text/html; charset=utf-8";
    return nullptr;
}

RequestFacts factsOf(const HttpRequest& request)
{
    return {request.header("host"), request.header("origin"), request.header(RequestGuard::sessionHeaderName),
            request.changesState()};
}

// Gives the window number in a picture's path, or none when the path has another form or the
// number exceeds 32 bits. The pattern's limit of ten digits keeps the 64-bit parse from
// overflowing: 4294967295 is accepted, while 4294967296 matches the pattern but fails the range
// check.
std::optional<std::uint32_t> pictureWindow(std::string_view path)
{
    static const std::regex picture(R"(/api/pictures/(\d{1,10})\.png)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(path.begin(), path.end(), match, picture))
        return std::nullopt;
    std::uint64_t window = 0;
    const std::string digits = match[1];
    std::from_chars(digits.data(), digits.data() + digits.size(), window);
    if (window > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(window);
}

HttpResponse refusal(int status, const std::string& why)
{
    return HttpResponse::json(status, Json{{"error", why}}.dump());
}

}  // namespace

WebServer::WebServer(AccessToken token, fs::path staticFolder, fs::path runDirectory, SnapshotBoard& board,
                     ActionSink perform, ServerLimits limits)
    : token(std::move(token)),
      staticFolder(std::move(staticFolder)),
      runDirectory(std::move(runDirectory)),
      board(board),
      perform(std::move(perform)),
      limits(limits)
{}

WebServer::~WebServer()
{
    stop();
}

platform::Expected<void> WebServer::start(int port)
{
    const auto page = readFile(staticFolder / "index.html");
    if (!page) {
        return platform::failure("cannot read the page " + (staticFolder / "index.html").string());
    }
    // The map is filled before serve() and not changed afterwards, so handle can read it without a
    // lock.
    files["/"] = {contentTypeOf("index.html"), *page};
    std::error_code failure;
    // With the error code, a folder that cannot be opened for listing yields no entries instead of
    // throwing. Subfolders are not descended into.
    for (const auto& entry : fs::directory_iterator(staticFolder, failure)) {
        const char* type = contentTypeOf(entry.path());
        // The page is already stored under "/", so HTML files get no second path below /static/.
        if (!type || entry.path().extension() == ".html")
            continue;
        if (auto content = readFile(entry.path()))
            files["/static/" + entry.path().filename().string()] = {type, std::move(*content)};
    }
    // Browsers ask for /favicon.ico unprompted; the copied entry keeps its SVG type, whatever the
    // path's extension says.
    if (const auto icon = files.find("/static/favicon.svg"); icon != files.end())
        files["/favicon.ico"] = icon->second;

    // Nothing here is for other sites: never framed, never sniffed, never cached, never shared.
    std::vector<std::pair<std::string, std::string>> headers = {
        {"Cache-Control", "no-store"},
        {"X-Content-Type-Options", "nosniff"},
        {"X-Frame-Options", "DENY"},
        {"Referrer-Policy", "no-referrer"},
        {"Content-Security-Policy", "default-src 'self'; img-src 'self' blob:; connect-src 'self'; "
                                    "frame-ancestors 'none'; base-uri 'none'; form-action 'none'"},
    };
    server = std::make_unique<HttpServer>(
        limits, [this](const HttpRequest& request, HttpServer::Reply reply) { handle(request, std::move(reply)); },
        [this](std::uint64_t& seen) { return nextEvents(seen); }, std::move(headers),
        [this](const HttpRequest& head) { return guards.allows(factsOf(head), Needs::Session); });
    if (auto listening = server->listen(port); !listening) {
        // Without a server object, stop, freshAddress and the counters treat this as not started.
        server.reset();
        return listening;
    }
    // The guard knows the port only now, and must be there before the first request is read.
    port_ = server->port();
    guards.add(token, port_);
    board.onPublish([this] { server->wake(); });
    server->serve();
    return {};
}

void WebServer::stop(const std::string& farewell)
{
    if (!server)
        return;
    // Detached first, so that a snapshot published during the shutdown no longer wakes the server.
    board.onPublish(nullptr);
    // A blank line ends an event, and a line break ends its data field, so the farewell has to be
    // on one line.
    server->stop("event: ended\ndata: " + farewell + "\n\n", farewellGrace);
}

std::string WebServer::address() const
{
    return addressWith(token);
}

std::optional<std::string> WebServer::freshAddress()
{
    auto fresh = AccessToken::generate();
    if (!server || !fresh)
        return std::nullopt;
    // The guard knows the token before the address is handed out, so the address works as soon as
    // somebody has it.
    guards.add(*fresh, port_);
    return addressWith(*fresh);
}

std::string WebServer::addressWith(const AccessToken& launchToken) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/#token=" + launchToken.value();
}

// Returns the text a stream should send next, empty when it is up to date, and moves `seen` on. A
// new stream with `seen` at 0 gets the whole snapshot as an unnamed event; if that was version 5,
// the next call after version 6 is published gets a "patch" event with the differences and leaves
// `seen` at 6.
std::string WebServer::nextEvents(std::uint64_t& seen) const
{
    // A stream starts with the whole snapshot; after that it carries only what changed.
    const auto update = board.changesSince(seen);
    if (!update)
        return {};
    seen = update->version;
    return (update->whole ? "data: " : "event: patch\ndata: ") + update->json + "\n\n";
}

void WebServer::handle(const HttpRequest& request, HttpServer::Reply reply)
{
    const RequestFacts facts = factsOf(request);
    const bool reading = request.method == "GET" || request.method == "HEAD";

    // Paths are compared exactly with the loaded names, so one such as "/static/../x" finds no
    // file and goes on to the checks below.
    if (const auto file = files.find(request.path); file != files.end()) {
        if (!reading)
            return reply(refusal(405, "only GET"));
        // The page and its scripts load before a session key exists, so none can be demanded here;
        // the guard still judges the request's other facts.
        if (!guards.allows(facts, Needs::Nothing))
            return reply(refusal(403, "Forbidden"));
        HttpResponse response;
        response.contentType = file->second.first;
        response.body = file->second.second;
        return reply(std::move(response));
    }

    if (request.path == "/api/session" && request.method == "POST") {
        if (!guards.allows(facts, Needs::Nothing))
            return reply(refusal(403, "Forbidden"));
        // The last argument turns off exceptions: malformed JSON gives a discarded value, which is
        // no object. That, a missing token and a token that is no string all reach the trade as an
        // empty string.
        const Json body = Json::parse(request.body, nullptr, false);
        const auto offered = body.is_object() && body.contains("token") && body["token"].is_string()
                                 ? body["token"].get<std::string>()
                                 : std::string();
        const auto session = guards.trade(offered);
        if (!session)
            return reply(refusal(403, "This address has been used already. Go back to the tab that shows "
                                      "Orbidesk. For a new address, run \"orbidesk --open\": it opens the page "
                                      "with a new one. An Orbidesk started with --serve prints a new one when "
                                      "ended (Ctrl-C in its terminal) and started again."));
        return reply(HttpResponse::json(200, Json{{"session", *session}}.dump()));
    }

    // Everything below relies on this check, so a route that needs a session belongs after it.
    if (!guards.allows(facts, Needs::Session))
        return reply(refusal(403, "Forbidden"));

    if (request.path == "/api/snapshot" && reading)
        return reply(HttpResponse::json(200, board.latest()));
    if (request.path == "/api/events" && reading) {
        HttpResponse stream;
        stream.contentType = "text/event-stream";
        stream.eventStream = true;
        // The header can be dereferenced because the session check above has let the request
        // through.
        stream.streamGroup = *facts.sessionHeader;
        return reply(std::move(stream));
    }
    if (const auto window = pictureWindow(request.path); window && reading) {
        auto picture = board.picture(*window);
        // Also the answer for a control whose picture the board has dropped since the page last
        // heard of it.
        if (!picture)
            return reply(refusal(404, "Not found"));
        HttpResponse response;
        response.contentType = "image/png";
        response.body = std::move(*picture);
        return reply(std::move(response));
    }
    if (request.path == "/api/actions" && request.method == "POST") {
        auto action = parseUserAction(request.body, runDirectory);
        if (!action)
            return reply(refusal(400, action.error()));
        // The outcome may arrive after this method has returned and on another thread, so the
        // callback holds its own copy of `reply`. An empty reason becomes 200 with an empty
        // object, any other becomes 409 with that reason as the error.
        perform(std::move(*action),
                [reply](std::string why) { reply(why.empty() ? HttpResponse::json(200, "{}") : refusal(409, why)); });
        return;
    }
    // A known path with the wrong method ends here too: GET on /api/actions gets 404, unlike the
    // loaded files, which answer 405.
    reply(refusal(404, "Not found"));
}

}  // namespace web
