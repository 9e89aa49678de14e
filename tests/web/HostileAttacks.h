#pragma once
// What a hostile local process can do to the front end's server without any key, or with the page's key
// but not reading: the table the server's tests run against it and the front end's benchmark runs
// against the served program. Each attack leaves its clients open for the caller to look at.

#include "tests/web/RawClient.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace web::fixtures {

using Clients = std::vector<std::unique_ptr<RawClient>>;

struct AttackTarget {
    int port = 0;
    std::string sessionKey;
    // Makes the program publish something new, so that its event streams have something to send.
    std::function<void()> publish;

    std::string host() const { return "Host: 127.0.0.1:" + std::to_string(port) + "\r\n"; }
    std::string pageRequest() const { return "GET / HTTP/1.1\r\n" + host() + "\r\n"; }
    std::string streamRequest() const
    {
        return "GET /api/events HTTP/1.1\r\n" + host() + "X-Orbidesk-Session: " + sessionKey + "\r\n\r\n";
    }
};

struct HostileAttack {
    // What becomes of the attacking clients: anything (they were answered), or closed by the server
    // without an answer.
    enum class Fate { Any, ClosedUnanswered };

    const char* what;
    std::function<Clients(const AttackTarget&)> mount;
    // How soon a good client must still get the page while the attack holds.
    std::chrono::milliseconds pageWithin;
    Fate fate = Fate::Any;
};

// Clients that ask for the page `requests` times in one go and never read an answer; a small receive
// buffer makes the server's writes to them stall soon.
inline Clients pipeliningClients(const AttackTarget& target, int count, const std::vector<const char*>& from,
                                 int requests)
{
    std::string burst;
    for (int index = 0; index < requests; ++index)
        burst += target.pageRequest();
    Clients clients;
    for (int index = 0; index < count; ++index) {
        clients.push_back(std::make_unique<RawClient>(
            target.port, ClientOptions{from[static_cast<std::size_t>(index) % from.size()], 4096}));
        clients.back()->send(burst);
    }
    return clients;
}

inline std::vector<HostileAttack> hostileAttacks()
{
    using Fate = HostileAttack::Fate;
    using std::chrono::milliseconds;
    const milliseconds patient = patience;
    return {
        {"event streams reset as they open, and as they are fed",
         [](const AttackTarget& target) {
             for (int round = 0; round < 20; ++round) {
                 RawClient stream(target.port);
                 stream.send(target.streamRequest());
                 if (round % 2)
                     stream.readUntil("text/event-stream");
                 target.publish();
                 stream.reset();
             }
             return Clients{};
         },
         patient},
        {"64 clients pipelining the page and never reading",
         [](const AttackTarget& target) { return pipeliningClients(target, 64, {"127.0.0.1"}, 300); },
         milliseconds(1000)},
        {"256 such clients from four addresses",
         [](const AttackTarget& target) {
             return pipeliningClients(target, 256, {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}, 300);
         },
         patient},
        {"300 clients stalled halfway through a head",
         [](const AttackTarget& target) {
             Clients clients;
             for (int index = 0; index < 300; ++index) {
                 clients.push_back(std::make_unique<RawClient>(target.port));
                 clients.back()->send("GET / HTTP/1.1\r\nX-Slow: ");
             }
             return clients;
         },
         patient, Fate::ClosedUnanswered},
        {"two event streams that never read, fed meanwhile",
         [](const AttackTarget& target) {
             Clients clients;
             for (int index = 0; index < 2; ++index) {
                 clients.push_back(std::make_unique<RawClient>(target.port, ClientOptions{"127.0.0.1", 4096}));
                 clients.back()->send(target.streamRequest());
             }
             for (int round = 0; round < 40; ++round)
                 target.publish();
             return clients;
         },
         patient},
        {"a head trickled byte by byte",
         [](const AttackTarget& target) {
             // The head's deadline runs from its first byte: sent slowly enough, it never completes.
             const std::string head =
                 "GET / HTTP/1.1\r\n" + target.host() + "X-Slow: " + std::string(2000, 'a') + "\r\n\r\n";
             Clients clients;
             clients.push_back(std::make_unique<RawClient>(target.port));
             RawClient& trickle = *clients.back();
             for (std::size_t sent = 0;
                  sent < head.size() && trickle.send(head.substr(sent, 1)) && !trickle.waitForClose(milliseconds(5));
                  ++sent) {
             }
             return clients;
         },
         patient, Fate::ClosedUnanswered},
    };
}

}  // namespace web::fixtures
