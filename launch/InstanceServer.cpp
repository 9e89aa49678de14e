/*
 * Serves requests on a thread that waits for either a new connection or the stop event.
 * Connections are handled one after another: check the peer's user, read one line, answer it. A
 * connection that asked to quit is kept in a list, so that its closing, when the server's members
 * are destroyed, tells the asker that the end has come.
 */
#include "launch/InstanceServer.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

platform::Expected<void> fillAddress(const std::filesystem::path& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof address.sun_path)
        return platform::failure("the socket path " + path.string() + " is too long");
    std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
    return {};
}

// Goes on after a partial send. An error ends it silently, since an asker that has gone needs no
// answer.
void sendLine(int connection, const std::string& line)
{
    const std::string text = line + "\n";
    std::size_t sent = 0;
    while (sent < text.size()) {
        const auto count = send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        sent += static_cast<std::size_t>(count);
    }
}

// The request line, without its line end; empty when none came in time or it is too long.
std::string readRequest(int connection)
{
    std::string line;
    char buffer[64];
    // A line end is looked for after each read, and anything behind it is dropped: "open\nx" gives
    // "open". Without one, reading stops once 64 bytes have come.
    while (line.size() < 64) {
        const auto count = recv(connection, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return {};
        line.append(buffer, static_cast<std::size_t>(count));
        if (const auto end = line.find('\n'); end != std::string::npos)
            return line.substr(0, end);
    }
    return {};
}

// The kernel supplies these credentials, so the asker cannot choose them. A failed query counts as
// a stranger.
bool fromOurUser(int connection)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == geteuid();
}

}  // namespace

// The caller must hold the instance lock before this: the socket name is removed without asking
// whether a program still listens on it.
platform::Expected<std::unique_ptr<InstanceServer>> InstanceServer::listen(const std::filesystem::path& folder,
                                                                           Answers answers)
{
    const std::filesystem::path path = folder / socketName;
    sockaddr_un address;
    if (auto filled = fillAddress(path, address); !filled)
        return platform::failure(std::move(filled.error()));
    platform::UniqueFd listening(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    platform::UniqueFd stopEvent(eventfd(0, EFD_CLOEXEC));
    // Left by a program that was killed: whoever holds the lock owns the name.
    unlink(path.c_str());
    if (!listening || !stopEvent || bind(listening.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listening.get(), 8) != 0) {
        return platform::failure("cannot listen on " + path.string() + ": " + std::strerror(errno));
    }
    return std::unique_ptr<InstanceServer>(
        new InstanceServer(path, std::move(listening), std::move(stopEvent), std::move(answers)));
}

// The thread starts in the last initializer and uses the other members at once. It must stay the
// last member declared, since members are initialized in the order of declaration.
InstanceServer::InstanceServer(std::filesystem::path socketPath, platform::UniqueFd listening,
                               platform::UniqueFd stopEvent, Answers answers)
    : socketPath(std::move(socketPath)),
      listening(std::move(listening)),
      stopEvent(std::move(stopEvent)),
      answers(std::move(answers)),
      thread([this] { serve(); })
{}

// The event wakes the poll, and the join must come before the members go, as the thread uses them.
// The answers' quit runs on that thread, so it must not destroy the server itself: the thread
// would then join itself.
InstanceServer::~InstanceServer()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(stopEvent.get(), &one, sizeof one);
    thread.join();
    unlink(socketPath.c_str());
}

void InstanceServer::serve()
{
    for (;;) {
        pollfd watched[2] = {{listening.get(), POLLIN, 0}, {stopEvent.get(), POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Looked at before the listening socket, so a stop wins over connections still queued.
        if (watched[1].revents != 0)
            return;
        // A failed accept is passed over, and the loop waits again.
        if (platform::UniqueFd connection(accept4(listening.get(), nullptr, nullptr, SOCK_CLOEXEC)); connection)
            answer(std::move(connection));
    }
}

void InstanceServer::answer(platform::UniqueFd connection)
{
    // One asker that says nothing must not hold up the others for long.
    const timeval patience{2, 0};
    // The limit is for each recv; running into it gives an empty request, answered as unknown.
    setsockopt(connection.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    if (!fromOurUser(connection.get()))
        return;
    const std::string request = readRequest(connection.get());
    if (request == "open") {
        const auto address = answers.openAddress();
        sendLine(connection.get(), address ? "address " + *address : "error no address can be made");
    } else if (request == "quit") {
        // The answer goes out before the end is asked for, so a quick end cannot overtake it.
        sendLine(connection.get(), "quitting");
        answers.quit();
        // Keeps the connection open beyond this call. Only the server's thread adds to the list,
        // and the destructor joins it before the list is destroyed, so no lock is needed.
        waitingForTheEnd.push_back(std::move(connection));
    } else {
        sendLine(connection.get(), "error unknown request");
    }
}
