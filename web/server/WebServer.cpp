#include "web/server/WebServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace web {

namespace {

constexpr const char* tokenPlaceholder = "{{ACTION_TOKEN}}";
// A live page holds one events stream and the browser's usual few parallel connections.
constexpr std::size_t serverThreads = 16;
// An idle events stream sends a comment this often, so a dead connection is noticed.
constexpr std::chrono::seconds eventsHeartbeat{10};
// Pages and actions are small; nothing bigger is read.
constexpr std::size_t largestRequestBody = 64 * 1024;

std::optional<std::string> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<std::string> headerOf(const httplib::Request& request, const char* name)
{
    if (!request.has_header(name))
        return std::nullopt;
    return request.get_header_value(name);
}

RequestFacts factsOf(const httplib::Request& request)
{
    RequestFacts facts;
    facts.host = headerOf(request, "Host");
    facts.cookieHeader = headerOf(request, "Cookie");
    facts.actionHeader = headerOf(request, RequestGuard::actionHeaderName);
    if (request.has_param("token"))
        facts.tokenInQuery = request.get_param_value("token");
    facts.changesState = request.method != "GET" && request.method != "HEAD";
    return facts;
}

void refuse(httplib::Response& response, int status, const std::string& why)
{
    response.status = status;
    response.set_content(why + "\n", "text/plain; charset=utf-8");
}

}  // namespace

WebServer::WebServer(AccessToken token, fs::path staticFolder, fs::path runDirectory, SnapshotBoard& board,
                     ActionSink perform)
    : token(std::move(token)), staticFolder(std::move(staticFolder)), runDirectory(std::move(runDirectory)),
      board(board), perform(std::move(perform))
{
}

WebServer::~WebServer() { stop(); }

bool WebServer::start(int port, std::string& error)
{
    const auto page = readFile(staticFolder / "index.html");
    if (!page) {
        error = "cannot read the page " + (staticFolder / "index.html").string();
        return false;
    }
    pageTemplate = *page;
    server = std::make_unique<httplib::Server>();
    server->new_task_queue = [] { return new httplib::ThreadPool(serverThreads); };
    server->set_payload_max_length(largestRequestBody);
    const bool bound = port == 0 ? (port_ = server->bind_to_any_port("127.0.0.1")) > 0
                                 : server->bind_to_port("127.0.0.1", port);
    if (!bound) {
        error = "cannot listen on 127.0.0.1 port " + std::to_string(port);
        server.reset();
        return false;
    }
    if (port != 0)
        port_ = port;
    guard = std::make_unique<RequestGuard>(token, port_);
    addRoutes();
    thread = std::thread([this] { server->listen_after_bind(); });
    return true;
}

void WebServer::stop()
{
    board.close();
    if (server)
        server->stop();
    if (thread.joinable())
        thread.join();
}

std::string WebServer::address() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/?token=" + token.value();
}

void WebServer::addRoutes()
{
    // Nothing here is for other sites: never framed, never sniffed, never cached, never shared.
    server->set_default_headers({
        {"Cache-Control", "no-store"},
        {"X-Content-Type-Options", "nosniff"},
        {"X-Frame-Options", "DENY"},
        {"Referrer-Policy", "no-referrer"},
        {"Content-Security-Policy",
         "default-src 'self'; img-src 'self'; connect-src 'self'; frame-ancestors 'none'; base-uri 'none'"},
    });
    server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        switch (guard->judge(factsOf(request))) {
        case Verdict::Allowed:
            return httplib::Server::HandlerResponse::Unhandled;
        case Verdict::TradeTokenForCookie:
            response.set_header("Set-Cookie", guard->sessionCookie());
            response.set_redirect("/", 303);
            return httplib::Server::HandlerResponse::Handled;
        case Verdict::Forbidden:
            break;
        }
        refuse(response, 403, "Forbidden");
        return httplib::Server::HandlerResponse::Handled;
    });

    server->Get("/", [this](const httplib::Request&, httplib::Response& response) {
        std::string page = pageTemplate;
        if (const auto at = page.find(tokenPlaceholder); at != std::string::npos)
            page.replace(at, std::string_view(tokenPlaceholder).size(), token.value());
        response.set_content(page, "text/html; charset=utf-8");
    });
    // Only plain file names of the page's own folder: no path from a request reaches the file system.
    server->Get(R"(/static/([a-z0-9-]+)\.(js|css))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string extension = request.matches[2];
        const auto content = readFile(staticFolder / (std::string(request.matches[1]) + "." + extension));
        if (!content)
            return refuse(response, 404, "Not found");
        response.set_content(*content, extension == "js" ? "text/javascript; charset=utf-8" : "text/css; charset=utf-8");
    });
    server->Get("/api/snapshot", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(board.latest(), "application/json");
    });
    server->Get(R"(/api/pictures/(\d{1,10})\.png)", [this](const httplib::Request& request, httplib::Response& response) {
        const auto window = std::stoull(request.matches[1]);
        const auto picture = window <= UINT32_MAX ? board.picture(static_cast<std::uint32_t>(window)) : std::nullopt;
        if (!picture)
            return refuse(response, 404, "Not found");
        response.set_content(*picture, "image/png");
    });
    server->Get("/api/events", [this](const httplib::Request&, httplib::Response& response) {
        auto seen = std::make_shared<std::uint64_t>(0);
        response.set_chunked_content_provider(
            "text/event-stream", [this, seen](std::size_t, httplib::DataSink& sink) {
                if (board.closed()) {
                    sink.done();
                    return false;
                }
                std::string message;
                if (auto json = board.waitForNewer(*seen, eventsHeartbeat, seen.get()))
                    message = "data: " + *json + "\n\n";
                else
                    message = ": still here\n\n";
                return sink.write(message.data(), message.size());
            });
    });
    server->Post("/api/actions", [this](const httplib::Request& request, httplib::Response& response) {
        std::string error;
        auto action = parseUserAction(request.body, runDirectory, error);
        if (!action)
            return refuse(response, 400, error);
        perform(std::move(*action));
        response.status = 202;
        response.set_content("{}", "application/json");
    });
}

}  // namespace web
