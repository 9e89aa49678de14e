#pragma once
// Reads HTTP/1.1 requests out of the bytes a connection delivers, as they trickle in. Only what the
// front end needs: a request line, headers, and a body of a stated Content-Length. Anything else is
// refused with a status instead of being guessed at.

#include "web/server/HttpMessage.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace web {

class RequestReader {
public:
    enum class State { Incomplete, Complete, Refused };

    RequestReader(std::size_t largestHead, std::size_t largestBody);

    // Adds received bytes. Complete: take() hands out the request (bytes after it stay for the next one).
    // Refused: refusal() is the status to answer with; the connection must then be closed.
    State add(std::string_view bytes);
    // Whether any byte of a request has arrived since the last one was taken.
    bool started() const { return !buffer.empty(); }
    // Whether the head of the current request has been read (only its body is missing).
    bool headRead() const { return headLength != 0; }
    HttpRequest take();
    int refusal() const { return refusalStatus; }

private:
    State parseHead();
    State refuse(int status);

    std::size_t largestHead;
    std::size_t largestBody;
    std::string buffer;
    std::size_t headLength = 0;  // of the head in `buffer`, blank line included; 0 until read
    std::size_t bodyLength = 0;
    HttpRequest request;
    int refusalStatus = 0;
};

}  // namespace web
