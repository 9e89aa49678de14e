#pragma once
// The front end's server started on a free loopback port with short deadlines, and the page's own
// moves: trading the token and opening the event stream.

#include "tests/web/RawClient.h"
#include "web/server/WebServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace web::fixtures {

inline const std::string secret(64, 'c');

// Short deadlines, so that the tests see them act without long waits.
inline ServerLimits testLimits()
{
    ServerLimits limits;
    limits.headDeadline = std::chrono::milliseconds(400);
    limits.answerDeadline = std::chrono::milliseconds(400);
    limits.idleTimeout = std::chrono::seconds(3);
    limits.writeDeadline = std::chrono::seconds(3);
    return limits;
}

// The condition is checked before the clock, so it runs at least once, and false means it still
// failed after `patience` ran out.
template <typename Condition> bool eventually(Condition condition)
{
    const auto deadline = Clock::now() + patience;
    while (!condition()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

class ServedPageTest : public ::testing::Test {
protected:
    explicit ServedPageTest(ServerLimits limits = testLimits()) : owned(makeServer(limits)), server(*owned)
    {
        Snapshot snapshot;
        snapshot.foregroundTitle = "Vantorix Office";
        board.publish(snapshot);
        board.putPicture(77, "\x89PNG picture");
        const auto serving = server.start(0);
        started = serving.has_value();
        EXPECT_TRUE(started) << serving.error();
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
        client->set_read_timeout(std::chrono::seconds(10));
    }

    std::string origin() const { return "http://127.0.0.1:" + std::to_string(server.port()); }
    std::string host() const { return "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"; }

    httplib::Result postAsPage(const std::string& path, const std::string& body, httplib::Headers extra = {})
    {
        // Headers is a multimap: an Origin already in `extra` stays beside this one instead of
        // being replaced.
        extra.emplace("Origin", origin());
        return client->Post(path, extra, body, "application/json");
    }

    std::string tradeToken()
    {
        const auto traded = postAsPage("/api/session", nlohmann::json{{"token", secret}}.dump());
        // No answer at all and any status but 200 both come back as an empty session.
        if (!traded || traded->status != 200)
            return {};
        return nlohmann::json::parse(traded->body)["session"];
    }

    std::vector<UserAction> performed()
    {
        std::lock_guard guard(lock);
        return actions;
    }

    std::string streamRequest(const std::string& session) const
    {
        return "GET /api/events HTTP/1.1\r\n" + host() + RequestGuard::sessionHeaderName + ": " + session + "\r\n\r\n";
    }

    // Clicks are done, checks refused, picks never answered.
    std::unique_ptr<WebServer> makeServer(ServerLimits limits)
    {
        return std::make_unique<WebServer>(
            AccessToken(secret), ORBIDESK_WEB_STATIC_DIR, std::filesystem::temp_directory_path(), board,
            [this](UserAction action, WebServer::ActionOutcome outcome) {
                {
                    // The inner block releases the lock before `outcome` runs, so whatever that
                    // sets off can call performed() without deadlocking.
                    std::lock_guard guard(lock);
                    actions.push_back(action);
                }
                if (action.kind == UserAction::Kind::Click)
                    outcome({});
                else if (action.kind == UserAction::Kind::Check)
                    outcome("That control is disabled.");
            },
            limits);
    }

    // Declaration order matters: the board, lock and actions exist before makeServer hands them to
    // the server, and outlive it on destruction.
    SnapshotBoard board;
    std::mutex lock;
    std::vector<UserAction> actions;
    std::unique_ptr<WebServer> owned;
    WebServer& server;
    bool started = false;
    std::unique_ptr<httplib::Client> client;
};

}  // namespace web::fixtures
