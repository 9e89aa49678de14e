#pragma once
// One HTTP/1.1 request as the front end's server reads it, and the answer it writes. Header names are
// kept in lower case, so lookups need not care how a client spelled them.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web {

struct HttpRequest {
    std::string method;
    std::string path;   // the target up to "?", undecoded
    std::string query;  // after "?", undecoded; empty when none
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string peer;  // the client's address, without its port

    // The first header of that name (any case); none when absent.
    std::optional<std::string> header(std::string_view name) const;
    bool changesState() const { return method != "GET" && method != "HEAD"; }
};

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // An event stream: the head goes out now, and the server's feed writes the events as they come.
    bool eventStream = false;
    // Event streams are counted per group (the session), so one page cannot hold them all.
    std::string streamGroup;

    static HttpResponse text(int status, std::string text);
    static HttpResponse json(int status, std::string json);
};

// Header names, host names and schemes compare without regard to case.
bool equalIgnoringCase(std::string_view left, std::string_view right);
// The reason phrase of a status code the server uses ("Not Found").
const char* reasonPhrase(int status);
// The status line, the default headers, the response's own headers and the body, ready to send. An event
// stream's head has no length: the stream ends when the connection closes.
std::string serialize(const HttpResponse& response, const std::vector<std::pair<std::string, std::string>>& defaults,
                      bool keepAlive);

}  // namespace web
