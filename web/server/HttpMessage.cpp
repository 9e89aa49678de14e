#include "web/server/HttpMessage.h"

#include <algorithm>
#include <cctype>

namespace web {

namespace {

HttpResponse withContent(int status, const char* type, std::string content)
{
    HttpResponse response;
    response.status = status;
    response.contentType = type;
    response.body = std::move(content);
    return response;
}

}  // namespace

bool equalIgnoringCase(std::string_view left, std::string_view right)
{
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

std::optional<std::string> HttpRequest::header(std::string_view name) const
{
    const auto found = std::find_if(headers.begin(), headers.end(),
                                    [&](const auto& header) { return equalIgnoringCase(header.first, name); });
    if (found == headers.end())
        return std::nullopt;
    return found->second;
}

HttpResponse HttpResponse::text(int status, std::string text)
{
    return withContent(status, "text/plain; charset=utf-8", std::move(text));
}

HttpResponse HttpResponse::json(int status, std::string json)
{
    return withContent(status, "application/json", std::move(json));
}

const char* reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 422:
        return "Unprocessable Content";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    default:
        return "Unknown";
    }
}

std::string serialize(const HttpResponse& response, const std::vector<std::pair<std::string, std::string>>& defaults,
                      bool keepAlive)
{
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + reasonPhrase(response.status) + "\r\n";
    const auto add = [&out](const std::string& name, const std::string& value) {
        out.append(name).append(": ").append(value).append("\r\n");
    };
    for (const auto& [name, value] : defaults)
        add(name, value);
    for (const auto& [name, value] : response.headers)
        add(name, value);
    if (!response.contentType.empty())
        add("Content-Type", response.contentType);
    if (response.eventStream) {
        add("Connection", "close");
        out += "\r\n";
        return out;
    }
    add("Content-Length", std::to_string(response.body.size()));
    add("Connection", keepAlive ? "keep-alive" : "close");
    out += "\r\n";
    out += response.body;
    return out;
}

}  // namespace web
