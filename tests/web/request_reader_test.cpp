// Reading requests as they trickle in: a head in pieces, bodies of a stated length, two requests in one
// read, and everything the server refuses rather than guesses at.

#include "web/server/RequestReader.h"

#include <gtest/gtest.h>

namespace {

using web::RequestReader;
using State = RequestReader::State;

// Bytes go into RequestReader::add, and the returned state says what may follow. Incomplete asks
// for more, Complete allows take to hand over one request, and Refused is final, with refusal
// giving the HTTP status. Bytes behind a finished request stay in the reader for the next one. The
// limits are small so that short texts can cross them.
constexpr std::size_t largestHead = 256;
constexpr std::size_t largestBody = 32;

TEST(RequestReaderTest, AHeadSentAByteAtATimeIsReadWhole)
{
    RequestReader reader(largestHead, largestBody);
    const std::string request =
        "GET /api/pictures/7.png?v=2 HTTP/1.1\r\nHost: 127.0.0.1:80\r\nX-Orbidesk-Session:  key \r\n\r\n";
    // Stops before the last byte, so the final line feed alone must turn the state from Incomplete
    // to Complete.
    for (std::size_t at = 0; at + 1 < request.size(); ++at)
        ASSERT_EQ(reader.add(request.substr(at, 1)), State::Incomplete) << "after byte " << at;
    ASSERT_EQ(reader.add(request.substr(request.size() - 1)), State::Complete);
    const auto taken = reader.take();
    EXPECT_EQ(taken.method, "GET");
    EXPECT_EQ(taken.path, "/api/pictures/7.png");
    EXPECT_EQ(taken.query, "v=2");
    EXPECT_EQ(taken.header("host"), "127.0.0.1:80");
    EXPECT_EQ(taken.header("x-orbidesk-SESSION"), "key") << "names in any case, values trimmed";
    EXPECT_EQ(taken.header("cookie"), std::nullopt);
    EXPECT_FALSE(reader.started());
}

TEST(RequestReaderTest, BodiesOfTheirLengthAndRequestsBackToBack)
{
    RequestReader reader(largestHead, largestBody);
    // Three of the five body bytes. The next piece starts with the missing "lo" and runs straight
    // on into another request, so the body must be cut at its stated length.
    const std::string two = "POST /api/actions HTTP/1.1\r\nContent-Length: 5\r\n\r\nhel";
    EXPECT_EQ(reader.add(two), State::Incomplete) << "the body is not all there";
    EXPECT_EQ(reader.add("loGET / HTTP/1.1\r\n\r\n"), State::Complete);
    EXPECT_EQ(reader.take().body, "hello");
    EXPECT_TRUE(reader.started()) << "the next request waits in the buffer";
    // Adding nothing makes the reader look at what it already holds.
    ASSERT_EQ(reader.add({}), State::Complete);
    EXPECT_EQ(reader.take().path, "/");
}

TEST(RequestReaderTest, RefusesWhatItDoesNotRead)
{
    struct Case {
        const char* what;
        std::string bytes;
        int status;
    };
    // The endless head has 19 bytes before its 256 letters, 275 in all, and is refused without
    // waiting for its end. The body of 33 bytes is one over the limit and is refused from its
    // header alone, before any of it arrives.
    const Case cases[] = {
        {"a head too long", "GET / HTTP/1.1\r\nX: " + std::string(largestHead, 'a'), 431},
        {"a head too long even when complete", "GET / HTTP/1.1\r\nX: " + std::string(largestHead, 'a') + "\r\n\r\n",
         431},
        {"a body too long", "POST / HTTP/1.1\r\nContent-Length: 33\r\n\r\n", 413},
        {"a chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
        {"a POST without length", "POST / HTTP/1.1\r\n\r\n", 411},
        {"a length that is no number", "POST / HTTP/1.1\r\nContent-Length: 5x\r\n\r\n", 400},
        {"a negative length", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"a request line of two words", "GET /\r\n\r\n", 400},
        {"a target that is no path", "GET http://evil.example/ HTTP/1.1\r\n\r\n", 400},
        {"another protocol", "GET / SPDY/3\r\n\r\n", 400},
        {"a header without colon", "GET / HTTP/1.1\r\nHost\r\n\r\n", 400},
        {"a header name with a blank", "GET / HTTP/1.1\r\nHo st: x\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        // A new reader for each case, because a refused one stays refused.
        RequestReader reader(largestHead, largestBody);
        EXPECT_EQ(reader.add(c.bytes), State::Refused) << c.what;
        EXPECT_EQ(reader.refusal(), c.status) << c.what;
        EXPECT_EQ(reader.add("GET / HTTP/1.1\r\n\r\n"), State::Refused) << c.what << ": nothing more is read";
    }
}

}  // namespace
