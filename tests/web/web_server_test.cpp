// The front end's server over real loopback HTTP: the token is traded once for a session key that no
// cookie carries, every request needs our own Host, state changes our own Origin, reads and actions the
// key; actions come back with how they went; and slow or stalled clients cannot stop the page being
// served.

#include "tests/web/ServedPageTest.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace {

using namespace web;
using namespace web::fixtures;

// Each test works on the server the fixture has started and stops at once when `started` is false.
// Most trade the launch token for a session first and then send that session in the header named
// by RequestGuard::sessionHeaderName. The httplib client makes whole requests, while RawClient
// writes bytes by hand where a request has to stall, trickle or stay open. Results are read from
// both ends: from the responses, and from performed(), board, openConnections() and openStreams().
class WebServerTest : public ServedPageTest {};

TEST_F(WebServerTest, TheTokenIsTradedOnceAndNoCookieOrPageCarriesASecret)
{
    ASSERT_TRUE(started);
    // The token stands in the fragment, after the '#', which a browser does not send with its
    // request; hence the separate post that trades it.
    EXPECT_EQ(server.address(), "http://127.0.0.1:" + std::to_string(server.port()) + "/#token=" + secret);
    const auto page = client->Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body.find(secret), std::string::npos);
    EXPECT_EQ(page->get_header_value("Cache-Control"), "no-store");

    // The wrong token comes before the right one, so the 200 below also shows that a failed try
    // does not use the token up.
    const auto wrong = postAsPage("/api/session", R"({"token":"nope"})");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 403);
    const auto traded = postAsPage("/api/session", nlohmann::json{{"token", secret}}.dump());
    ASSERT_TRUE(traded);
    ASSERT_EQ(traded->status, 200);
    EXPECT_FALSE(traded->has_header("Set-Cookie"));
    // The status is asserted first because this conversion throws when the answer holds no
    // "session" string.
    const std::string session = nlohmann::json::parse(traded->body)["session"];
    EXPECT_EQ(session.size(), 64u);
    EXPECT_NE(session, secret);

    // The body is the one that just succeeded, so only the earlier use can account for the 403.
    const auto again = postAsPage("/api/session", nlohmann::json{{"token", secret}}.dump());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 403) << "the address works once";
    EXPECT_NE(again->body.find("used already"), std::string::npos) << again->body;

    // The page is fetched a second time because the session did not exist at the first fetch.
    const auto pageLater = client->Get("/");
    ASSERT_TRUE(pageLater);
    EXPECT_EQ(pageLater->body.find(session), std::string::npos);
    EXPECT_FALSE(pageLater->has_header("Set-Cookie"));
}

// A later start of the program opens the page again with an address of its own: each such address is
// good for one trade, gives a session of its own, and leaves the others' sessions as they were.
TEST_F(WebServerTest, FreshAddressesAreEachTradedOnceForASessionOfTheirOwn)
{
    ASSERT_TRUE(started);
    const std::string first = tradeToken();
    ASSERT_FALSE(first.empty());
    const std::string prefix = "http://127.0.0.1:" + std::to_string(server.port()) + "/#token=";
    // The launch token's session is kept with the later ones, so the last loop also shows that it
    // outlives both further trades.
    std::vector<std::string> sessions = {first};
    std::vector<std::string> tokens;
    // Both addresses are fetched before either is traded: asking for the second must not cancel
    // the first.
    for (int time = 0; time < 2; ++time) {
        const auto address = server.freshAddress();
        ASSERT_TRUE(address);
        // rfind with position 0 can match only at the very start, so this is a prefix test, and
        // substr() below leaves just the token.
        ASSERT_EQ(address->rfind(prefix, 0), 0u) << *address;
        tokens.push_back(address->substr(prefix.size()));
    }
    EXPECT_NE(tokens[0], tokens[1]);
    for (const std::string& token : tokens) {
        const auto traded = postAsPage("/api/session", nlohmann::json{{"token", token}}.dump());
        ASSERT_TRUE(traded);
        ASSERT_EQ(traded->status, 200);
        sessions.push_back(nlohmann::json::parse(traded->body)["session"]);
        const auto again = postAsPage("/api/session", nlohmann::json{{"token", token}}.dump());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 403);
    }
    // The sessions are tried only after the last trade, when all three have to be valid side by
    // side.
    for (const std::string& session : sessions) {
        const auto snapshot = client->Get("/api/snapshot", {{RequestGuard::sessionHeaderName, session}});
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(snapshot->status, 200);
    }
    // A set drops duplicates: three different sessions give 3 and 3, while two equal ones would
    // give 2 against 3.
    EXPECT_EQ(std::set<std::string>(sessions.begin(), sessions.end()).size(), sessions.size());
}

TEST_F(WebServerTest, RequestsWithoutKeyOwnHostOrOwnOriginAreForbidden)
{
    ASSERT_TRUE(started);
    const std::string session = tradeToken();
    ASSERT_FALSE(session.empty());
    const std::string port = std::to_string(server.port());
    const std::string key = RequestGuard::sessionHeaderName;
    struct Case {
        const char* what;
        const char* method;
        std::string path;
        httplib::Headers headers;
    };
    // httplib adds a Host of its own when a row gives none. Rows with a valid key use the same
    // session as the successful request at the end, so their refusal comes from Host or Origin.
    const Case cases[] = {
        {"the snapshot without key", "GET", "/api/snapshot", {}},
        {"the snapshot with the launch token", "GET", "/api/snapshot", {{key, secret}}},
        {"the snapshot with a cookie of the token", "GET", "/api/snapshot", {{"Cookie", "orbidesk_session=" + secret}}},
        {"the events without key", "GET", "/api/events", {}},
        {"a picture without key", "GET", "/api/pictures/77.png", {}},
        {"the page for a foreign host", "GET", "/", {{"Host", "evil.example:" + port}}},
        {"the snapshot for a rebound host",
         "GET",
         "/api/snapshot",
         {{key, session}, {"Host", "rebound.example:" + port}}},
        {"the snapshot for another port", "GET", "/api/snapshot", {{key, session}, {"Host", "localhost:1"}}},
        {"an action without origin", "POST", "/api/actions", {{key, session}}},
        {"an action from another local port",
         "POST",
         "/api/actions",
         {{key, session}, {"Origin", "http://127.0.0.1:1"}}},
        {"an action without key", "POST", "/api/actions", {{"Origin", "http://127.0.0.1:" + port}}},
        {"a trade without origin", "POST", "/api/session", {}},
    };
    for (const Case& c : cases) {
        const auto response =
            std::string(c.method) == "GET"
                ? client->Get(c.path, c.headers)
                : client->Post(c.path, c.headers, R"({"kind":"click","control":1})", "application/json");
        // A response is false when no HTTP answer arrived, so a dropped connection does not pass
        // for a refusal.
        ASSERT_TRUE(response) << c.what;
        EXPECT_EQ(response->status, 403) << c.what;
        // Without this header a browser keeps the answer from scripts of other origins.
        EXPECT_FALSE(response->has_header("Access-Control-Allow-Origin")) << c.what;
    }
    // The status alone would not show that a refused click was left undone; the list of performed
    // actions does.
    EXPECT_TRUE(performed().empty());
    // The counterpart to the "localhost:1" row: the same name with the server's real port is
    // accepted, and the body is the board's latest snapshot unchanged.
    const auto own = client->Get("/api/snapshot", {{key, session}, {"Host", "localhost:" + port}});
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 200);
    EXPECT_EQ(own->body, board.latest());
}

TEST_F(WebServerTest, ActionsComeBackWithHowTheyWent)
{
    ASSERT_TRUE(started);
    // The token can be traded only once, so the session is stored here and used for every request
    // of the test.
    const httplib::Headers key = {{RequestGuard::sessionHeaderName, tradeToken()}};
    const auto done = postAsPage("/api/actions", R"({"kind":"click","control":65560})", key);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, 200);
    const auto refused = postAsPage("/api/actions", R"({"kind":"check","control":65560,"ticked":true})", key);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 409);
    EXPECT_EQ(nlohmann::json::parse(refused->body)["error"], "That control is disabled.");
    // "control" is left out. This request must not reach the performed actions, which the count of
    // three below relies on: click, check and pick.
    const auto malformed = postAsPage("/api/actions", R"({"kind":"click"})", key);
    ASSERT_TRUE(malformed);
    EXPECT_EQ(malformed->status, 400);

    // An action nobody answers holds only its own request: the rest is served meanwhile.
    RawClient stalled(server.port());
    const std::string body = R"({"kind":"pick","control":1,"index":0})";
    // Written by hand because client->Post would block until the answer. Content-Length, 37 for
    // this body, tells the server where the request ends.
    ASSERT_TRUE(stalled.send("POST /api/actions HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
                             "\r\nOrigin: " + origin() + "\r\n" + RequestGuard::sessionHeaderName + ": " +
                             key.begin()->second + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                             body));
    // The snapshot is asked for only once the pick has been taken up; earlier, a quick answer
    // would prove nothing about a waiting action.
    ASSERT_TRUE(eventually([&] { return performed().size() == 3; }));
    const auto meanwhile = client->Get("/api/snapshot", key);
    ASSERT_TRUE(meanwhile);
    EXPECT_EQ(meanwhile->status, 200);
    // The unanswered action does not hang for good: its own request ends with 503.
    EXPECT_TRUE(stalled.readUntil("HTTP/1.1 503")) << stalled.received();

    const auto actionsSeen = performed();
    // A fatal check, since the lines below index into the list.
    ASSERT_EQ(actionsSeen.size(), 3u);
    EXPECT_EQ(actionsSeen[0].kind, UserAction::Kind::Click);
    EXPECT_EQ(actionsSeen[0].window, 65560u);
}

TEST_F(WebServerTest, ModulesIconAndPicturesAreServedOnlyByPlainName)
{
    ASSERT_TRUE(started);
    const httplib::Headers key = {{RequestGuard::sessionHeaderName, tradeToken()}};
    const struct {
        const char* path;
        const char* type;
    } served[] = {
        {"/static/main.js", "text/javascript; charset=utf-8"},
        {"/static/style.css", "text/css; charset=utf-8"},
        {"/favicon.ico", "image/svg+xml"},
        {"/static/favicon.svg", "image/svg+xml"},
    };
    // No key is sent here: these files are served before any trade.
    for (const auto& file : served) {
        const auto response = client->Get(file.path);
        ASSERT_TRUE(response) << file.path;
        EXPECT_EQ(response->status, 200) << file.path;
        EXPECT_EQ(response->get_header_value("Content-Type"), file.type) << file.path;
    }
    // The key goes along so that a 404 is about the name and not a 403 for a missing key. "%2e%2e"
    // is ".." percent-encoded, and 99999999999 is larger than any 32-bit number (4294967295 at
    // most), so it must not wrap round to some other picture.
    for (const char* path : {"/static/../CMakeLists.txt", "/static/%2e%2e/CMakeLists.txt", "/static/index.html",
                             "/static/missing.js", "/api/pictures/78.png", "/api/pictures/99999999999.png"}) {
        const auto response = client->Get(path, key);
        ASSERT_TRUE(response) << path;
        EXPECT_EQ(response->status, 404) << path;
    }
    const auto picture = client->Get("/api/pictures/77.png", key);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(picture->body, "\x89PNG picture");
}

TEST_F(WebServerTest, TwoHundredSlowClientsDoNotStopThePageBeingServed)
{
    ASSERT_TRUE(started);
    const std::string head = "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\nX-Slow: ";
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int index = 0; index < 200; ++index) {
        slow.push_back(std::make_unique<RawClient>(server.port()));
        ASSERT_TRUE(slow.back()->connected());
        slow.back()->send(head.substr(0, 1));
    }
    // Each slow client goes on with one byte at a time, and between the rounds the page is asked for.
    for (std::size_t round = 1; round < 6; ++round) {
        // The loop's `client` hides the fixture's, which fetches the page below. The result of
        // send() is ignored, as the server may have dropped a slow client already.
        for (auto& client : slow)
            client->send(head.substr(round, 1));
        const auto page = client->Get("/");
        ASSERT_TRUE(page) << "round " << round;
        EXPECT_EQ(page->status, 200) << "round " << round;
        // However many clients connect, the server's own count may exceed its limit by one at
        // most.
        EXPECT_LE(server.openConnections(), ServerLimits{}.connectionsInAll + 1);
    }
    // None of them finishes its head in time: the server drops them all.
    EXPECT_TRUE(eventually([&] { return server.openConnections() <= 1; })) << server.openConnections();
    // The count above is the server's view; this confirms that each client sees its connection
    // closed.
    for (auto& client : slow)
        EXPECT_TRUE(client->waitForClose());
}

TEST_F(WebServerTest, EventStreamsPerSessionAreCappedAndCarryEveryNewVersion)
{
    ASSERT_TRUE(started);
    const std::string session = tradeToken();
    std::vector<std::unique_ptr<RawClient>> streams;
    for (int index = 0; index < 4; ++index) {
        streams.push_back(std::make_unique<RawClient>(server.port()));
        ASSERT_TRUE(streams.back()->send(streamRequest(session)));
        // Waiting for the first snapshot before opening the next stream fixes their order of age,
        // on which the checks by index below depend.
        ASSERT_TRUE(streams.back()->readUntil("\"version\":1")) << "the stream starts with the latest snapshot";
    }
    EXPECT_TRUE(eventually([&] { return server.openStreams() == ServerLimits{}.streamsPerGroup; }));
    // Of four streams the first two must close, which holds for a cap of two at most. With a cap
    // of three streams[1] would stay open, so a higher streamsPerGroup needs other indexes here.
    EXPECT_TRUE(streams[0]->waitForClose()) << "the oldest streams make room";
    EXPECT_TRUE(streams[1]->waitForClose());

    // motionEventsSent appears in the stream as "sent". The newest stream is the one read, since
    // the cap has left it open.
    Snapshot changed;
    changed.motionEventsSent = 13;
    board.publish(changed);
    EXPECT_TRUE(streams[3]->readUntil("\"sent\":13"));
    // The text given to stop() is sent as the data of a last "ended" event, and the stream closes
    // only after it.
    server.stop(R"({"settings":"Settings/me/appsettings.pdk"})");
    EXPECT_TRUE(streams[3]->readUntil("event: ended\ndata: {\"settings\":\"Settings/me/appsettings.pdk\"}"));
    EXPECT_TRUE(streams[3]->waitForClose());
}

}  // namespace
