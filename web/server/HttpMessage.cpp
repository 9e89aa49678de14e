/*
 * Finds request headers by name without regard to case, and builds simple answers that differ only
 * in their content type.
 */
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
    // The lengths come first because std::equal gets no end for the right text and would read past
    // a shorter one.
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // from 0x80 up can be.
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

}  // namespace web
