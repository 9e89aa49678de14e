// The front end's server over real loopback HTTP: the token is traded for the cookie once, every
// request needs the cookie and our own Host, actions also the header, and nothing is shared with other
// origins. Actions reach the sink parsed; the page and the snapshot come back as published.

#include "web/server/WebServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using namespace web;

const std::string secret(64, 'c');

class WebServerTest : public ::testing::Test {
protected:
    WebServerTest()
    {
        Snapshot snapshot;
        snapshot.foregroundTitle = "Vantorix Office";
        board.publish(snapshot);
        board.putPicture(77, "\x89PNG picture");
        std::string error;
        started = server.start(0, error);
        EXPECT_TRUE(started) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
    }

    httplib::Headers asPage(httplib::Headers extra = {})
    {
        extra.emplace("Cookie", std::string(RequestGuard::cookieName) + "=" + secret);
        return extra;
    }

    std::vector<UserAction> performed()
    {
        std::lock_guard guard(lock);
        return actions;
    }

    SnapshotBoard board;
    std::mutex lock;
    std::vector<UserAction> actions;
    WebServer server{AccessToken(secret), ORBIDESK_WEB_STATIC_DIR, std::filesystem::temp_directory_path(), board,
                     [this](UserAction action) {
                         std::lock_guard guard(lock);
                         actions.push_back(std::move(action));
                     }};
    bool started = false;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(WebServerTest, TheTokenIsTradedForAStrictCookieAndLeavesTheAddress)
{
    ASSERT_TRUE(started);
    EXPECT_EQ(server.address(), "http://127.0.0.1:" + std::to_string(server.port()) + "/?token=" + secret);
    const auto traded = client->Get("/?token=" + secret);
    ASSERT_TRUE(traded);
    EXPECT_EQ(traded->status, 303);
    EXPECT_EQ(traded->get_header_value("Location"), "/");
    const std::string cookie = traded->get_header_value("Set-Cookie");
    EXPECT_EQ(cookie.rfind(std::string(RequestGuard::cookieName) + "=" + secret + ";", 0), 0u) << cookie;
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);

    const auto page = client->Get("/", asPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("content=\"" + secret + "\""), std::string::npos) << "the page knows the action token";
    EXPECT_EQ(page->get_header_value("Cache-Control"), "no-store");
}

TEST_F(WebServerTest, RequestsWithoutCookieTokenOrOwnHostAreForbidden)
{
    ASSERT_TRUE(started);
    const std::string port = std::to_string(server.port());
    struct Case {
        const char* what;
        std::string path;
        httplib::Headers headers;
    };
    const Case cases[] = {
        {"the page without anything", "/", {}},
        {"a wrong token", "/?token=" + std::string(64, 'd'), {}},
        {"the snapshot without cookie", "/api/snapshot", {}},
        {"the events without cookie", "/api/events", {}},
        {"a module without cookie", "/static/main.js", {}},
        {"the right token for a foreign host", "/?token=" + secret, {{"Host", "evil.example:" + port}}},
        {"the cookie for a rebound host", "/api/snapshot", asPage({{"Host", "rebound.example:" + port}})},
        {"the cookie for another port", "/api/snapshot", asPage({{"Host", "localhost:1"}})},
    };
    for (const Case& c : cases) {
        const auto response = client->Get(c.path, c.headers);
        ASSERT_TRUE(response) << c.what;
        EXPECT_EQ(response->status, 403) << c.what;
        EXPECT_FALSE(response->has_header("Access-Control-Allow-Origin")) << c.what;
    }
    const auto own = client->Get("/api/snapshot", asPage({{"Host", "localhost:" + port}}));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 200);
    EXPECT_EQ(own->body, board.latest());
    EXPECT_FALSE(own->has_header("Access-Control-Allow-Origin"));
}

TEST_F(WebServerTest, ActionsNeedTheHeaderAndReachTheSinkParsed)
{
    ASSERT_TRUE(started);
    const std::string click = R"({"kind":"click","control":65560})";
    auto refused = client->Post("/api/actions", asPage(), click, "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403) << "no header";
    refused = client->Post("/api/actions", asPage({{RequestGuard::actionHeaderName, "wrong"}}), click, "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403) << "a wrong header";
    refused = client->Post("/api/actions", {{RequestGuard::actionHeaderName, secret}}, click, "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403) << "the header without the cookie";
    EXPECT_TRUE(performed().empty());

    const auto taken = client->Post("/api/actions", asPage({{RequestGuard::actionHeaderName, secret}}), click,
                                   "application/json");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->status, 202);
    const auto malformed = client->Post("/api/actions", asPage({{RequestGuard::actionHeaderName, secret}}),
                                       R"({"kind":"click"})", "application/json");
    ASSERT_TRUE(malformed);
    EXPECT_EQ(malformed->status, 400);
    ASSERT_EQ(performed().size(), 1u);
    EXPECT_EQ(performed()[0].kind, UserAction::Kind::Click);
    EXPECT_EQ(performed()[0].window, 65560u);
}

TEST_F(WebServerTest, ModulesAndPicturesAreServedOnlyByPlainName)
{
    ASSERT_TRUE(started);
    const auto module = client->Get("/static/main.js", asPage());
    ASSERT_TRUE(module);
    EXPECT_EQ(module->status, 200);
    EXPECT_EQ(module->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
    for (const char* path : {"/static/../CMakeLists.txt", "/static/%2e%2e/CMakeLists.txt", "/static/index.html",
                             "/static/missing.js", "/api/pictures/78.png", "/api/pictures/99999999999.png"}) {
        const auto response = client->Get(path, asPage());
        ASSERT_TRUE(response) << path;
        EXPECT_EQ(response->status, 404) << path;
    }
    const auto picture = client->Get("/api/pictures/77.png", asPage());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(picture->body, "\x89PNG picture");
}

}  // namespace
