#pragma once
// One HTTP/1.1 request as the front end's routes see it, and the answer they give; the server reads and
// writes them with the HTTP library. Header lookups do not care how a client spelled the name.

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

}  // namespace web
