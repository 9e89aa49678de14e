// Hostile local clients against the front end's server, as any local process could be: none of them
// crashes it, keeps the page from being served, or makes it hold more memory than its bound; protocol
// faults are answered at once; and running out of descriptors only pauses accepting.

#include "tests/web/HostileAttacks.h"
#include "tests/web/ServedPageTest.h"

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace web;
using namespace web::fixtures;
using Clients = std::vector<std::unique_ptr<RawClient>>;

// Under the sanitizers resident memory says nothing (freed memory stays in quarantine), and their own
// checks need descriptors.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
constexpr long residentGrowthAllowedKiB = 32 * 1024;
// The sanitizers slow every request several times over: the page's bound grows with them.
constexpr int slowdown = sanitized ? 5 : 1;

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

std::size_t pageSize()
{
    return std::filesystem::file_size(std::filesystem::path(ORBIDESK_WEB_STATIC_DIR) / "index.html");
}

class HostileClientTest : public ServedPageTest {
protected:
    // The page's own connection stays idle through the whole table.
    static ServerLimits limits()
    {
        ServerLimits limits = testLimits();
        limits.idleTimeout = std::chrono::minutes(10);
        return limits;
    }
    HostileClientTest() : ServedPageTest(limits()) {}

    bool pageServedWithin(std::chrono::milliseconds within)
    {
        RawClient good(server.port());
        return good.send("GET / HTTP/1.1\r\n" + host() + "\r\n") && good.readUntil("HTTP/1.1 200 OK", within) &&
               good.readUntil("</html>");
    }
};

TEST_F(HostileClientTest, NoneCrashesTheServerLocksThePageOutOrHoldsMuchMemory)
{
    ASSERT_TRUE(started);
    AttackTarget target;
    target.port = server.port();
    target.sessionKey = tradeToken();
    ASSERT_FALSE(target.sessionKey.empty());
    // Large snapshots, each unlike the one before, so that a stream that does not read falls behind fast.
    int published = 0;
    target.publish = [&] {
        Snapshot snapshot;
        snapshot.foregroundTitle = std::string(64 * 1024, static_cast<char>('a' + published++ % 26));
        board.publish(snapshot);
    };
    // A connection that has shown the key is never closed to make room for those that have not.
    RawClient page(server.port());
    const std::string snapshotRequest = "GET /api/snapshot HTTP/1.1\r\n" + host() + RequestGuard::sessionHeaderName +
                                        ": " + target.sessionKey + "\r\n\r\n";
    ASSERT_TRUE(page.send(snapshotRequest));
    ASSERT_TRUE(page.readUntil("HTTP/1.1 200 OK"));
    for (const HostileAttack& attack : hostileAttacks()) {
        const long residentBefore = residentKiB();
        Clients hostile = attack.mount(target);
        EXPECT_TRUE(pageServedWithin(attack.pageWithin * slowdown)) << attack.what;
        page.forgetReceived();
        EXPECT_TRUE(page.send(snapshotRequest) && page.readUntil("HTTP/1.1 200 OK"))
            << attack.what << ": the connection holding the key was closed";
        EXPECT_LE(server.heldBytes(), testLimits().largestHeldInAll) << attack.what;
        if (!sanitized) {
            EXPECT_LE(residentKiB() - residentBefore, residentGrowthAllowedKiB) << attack.what;
        }
        // No stream outlives its client's reset, nor a client that does not read what it is sent (however
        // much the kernel buffers for it).
        EXPECT_TRUE(eventually([&] {
            target.publish();
            return server.openStreams() == 0;
        })) << attack.what;
        if (attack.fate == HostileAttack::Fate::ClosedUnanswered) {
            for (const auto& client : hostile) {
                EXPECT_TRUE(client->waitForClose()) << attack.what;
                EXPECT_EQ(client->received().find("200 OK"), std::string::npos) << attack.what;
            }
        }
        hostile.clear();
        EXPECT_TRUE(eventually([&] { return server.openConnections() == 1; }))
            << attack.what << ": " << server.openConnections() << " connections left";
    }
}

TEST_F(HostileClientTest, ProtocolFaultsAreRefusedAtOnce)
{
    ASSERT_TRUE(started);
    const std::string host = this->host();
    struct Fault {
        const char* what;
        std::string bytes;
        const char* status;
    };
    const Fault faults[] = {
        {"two Host headers", "GET / HTTP/1.1\r\n" + host + "Host: evil.example\r\n\r\n", "400"},
        {"two equal lengths",
         "POST /api/session HTTP/1.1\r\n" + host + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}", "400"},
        {"a list of lengths", "POST /api/session HTTP/1.1\r\n" + host + "Content-Length: 2, 2\r\n\r\n{}", "400"},
        {"bare line feeds", "GET / HTTP/1.1\n" + host.substr(0, host.size() - 2) + "\n\n", "400"},
        {"bare line feeds after the request line", "GET / HTTP/1.1\r\nHost: 127.0.0.1\nX: y\n\n", "400"},
        {"only line ends", "\r\n\r\n\r\n", "400"},
        {"a target that is no path", "GET http://evil.example/ HTTP/1.1\r\n" + host + "\r\n", "400"},
        {"another version", "GET / HTTP/2.0\r\n" + host + "\r\n", "400"},
        {"a body too large without the key",
         "POST /api/session HTTP/1.1\r\n" + host + "Content-Length: 5000\r\n\r\n" + std::string(5000, 'x'), "413"},
        {"a head too large", "GET / HTTP/1.1\r\n" + host + "X: " + std::string(20000, 'a') + "\r\n\r\n", "431"},
    };
    for (const Fault& fault : faults) {
        RawClient client(server.port());
        client.send(fault.bytes);
        // Within the head deadline a timeout would close without an answer: the status shows it came at once.
        EXPECT_TRUE(client.readUntil(std::string("HTTP/1.1 ") + fault.status))
            << fault.what << ": " << client.received();
        EXPECT_TRUE(client.waitForClose()) << fault.what;
    }
}

TEST_F(HostileClientTest, KeepAliveFollowsTheVersionAndHeadHasNoBody)
{
    ASSERT_TRUE(started);
    const std::string host = this->host();
    const std::string length = "Content-Length: " + std::to_string(pageSize());
    struct Case {
        const char* what;
        std::string requests;
        int answers;  // what the connection answers before it closes or falls silent
        bool closes;
        bool firstHasNoBody = false;
    };
    const Case cases[] = {
        {"HEAD then GET", "HEAD / HTTP/1.1\r\n" + host + "\r\nGET / HTTP/1.1\r\n" + host + "\r\n", 2, false, true},
        {"HTTP/1.0 without Connection", "GET / HTTP/1.0\r\n" + host + "\r\nGET / HTTP/1.0\r\n" + host + "\r\n", 1,
         true},
        {"HTTP/1.0 asking to keep alive",
         "GET / HTTP/1.0\r\n" + host + "Connection: keep-alive\r\n\r\nGET / HTTP/1.0\r\n" + host + "\r\n", 2, true},
        {"HTTP/1.1 asking to close",
         "GET / HTTP/1.1\r\n" + host + "Connection: close\r\n\r\nGET / HTTP/1.1\r\n" + host + "\r\n", 1, true},
    };
    for (const Case& c : cases) {
        RawClient client(server.port());
        ASSERT_TRUE(client.send(c.requests));
        std::size_t at = 0;
        for (int answer = 0; answer < c.answers; ++answer) {
            ASSERT_TRUE(client.readUntil(" 200 OK\r\n", patience, at)) << c.what << ", answer " << answer;
            at = client.received().find(" 200 OK\r\n", at);
            ASSERT_TRUE(client.readUntil("\r\n\r\n", patience, at)) << c.what << ", answer " << answer;
            EXPECT_NE(client.received().find(length, at), std::string::npos) << c.what;
            ++at;
        }
        if (c.closes) {
            EXPECT_TRUE(client.waitForClose()) << c.what;
            EXPECT_EQ(client.received().find(" 200 OK\r\n", at), std::string::npos)
                << c.what << ": one answer too many";
        }
        if (c.firstHasNoBody) {
            // The second answer follows the first one's head at once: had HEAD sent the page, the client
            // would read it as the next answer.
            const std::size_t headEnd = client.received().find("\r\n\r\n") + 4;
            EXPECT_EQ(client.received().compare(headEnd, 9, "HTTP/1.1 "), 0) << client.received();
        }
    }
}

class ScarceDescriptorTest : public ServedPageTest {
protected:
    // Accepting is tried again only when a connection closes: within the patience of these tests,
    // nothing else can let a waiting connection in.
    static ServerLimits limits()
    {
        ServerLimits limits = testLimits();
        limits.acceptRetry = std::chrono::minutes(10);
        return limits;
    }
    ScarceDescriptorTest() : ServedPageTest(limits()) {}
};

TEST_F(ScarceDescriptorTest, WithoutDescriptorsTheServerPausesAcceptingUntilAConnectionCloses)
{
    if (sanitized)
        GTEST_SKIP() << "the sanitizers probe memory through a pipe, and without descriptors report the probe";
    ASSERT_TRUE(started);
    const std::string pageRequest = "GET / HTTP/1.1\r\n" + host() + "\r\n";
    Clients accepted;
    for (int index = 0; index < 4; ++index)
        accepted.push_back(std::make_unique<RawClient>(server.port()));
    ASSERT_TRUE(eventually([&] { return server.openConnections() == accepted.size(); }));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit scarce = saved;
    scarce.rlim_cur = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        scarce.rlim_cur = std::max<rlim_t>(scarce.rlim_cur, std::stoul(entry.path().filename()) + 1);
    scarce.rlim_cur += 16;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &scarce), 0);
    // Every descriptor but one taken, then the last one by a client the server cannot accept.
    std::vector<int> taken;
    for (int descriptor; (descriptor = dup(STDERR_FILENO)) >= 0;)
        taken.push_back(descriptor);
    ASSERT_FALSE(taken.empty());
    ::close(taken.back());
    taken.pop_back();
    RawClient waiting(server.port());
    ASSERT_TRUE(waiting.connected());
    ASSERT_TRUE(waiting.send(pageRequest));
    ASSERT_TRUE(accepted.front()->send(pageRequest));
    EXPECT_TRUE(accepted.front()->readUntil("</html>")) << "a connection already open is served";
    EXPECT_EQ(server.openConnections(), accepted.size());

    // One connection closes: its descriptor lets the waiting one in.
    accepted.pop_back();
    EXPECT_TRUE(waiting.readUntil("</html>")) << waiting.received();
    for (const int descriptor : taken)
        ::close(descriptor);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
}

}  // namespace
