/*
 * The asking side of the one-line protocol: connect to the socket in the folder, send a request,
 * read one answer line. Both public calls go through connectToProgram and exchange, which turns an
 * "error" answer into a failure. Asking to quit then keeps the same connection open and takes its
 * closing as the sign that the program has ended.
 */
#include "launch/InstanceClient.h"

#include "launch/InstanceServer.h"
#include "platform/files/UniqueFd.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// A connected socket, or a failure saying why. Retries while the program is not listening yet.
platform::Expected<platform::UniqueFd> connectToProgram(const fs::path& folder)
{
    const fs::path path = folder / InstanceServer::socketName;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The closing zero must fit as well, so a path exactly as long as sun_path is refused too.
    if (path.native().size() >= sizeof address.sun_path)
        return platform::failure("the socket path " + path.string() + " is too long");
    std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    for (;;) {
        // Each try gets a new socket, because the state of one whose connect failed is not
        // specified.
        platform::UniqueFd connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!connection)
            return platform::failure(std::string("no socket: ") + std::strerror(errno));
        if (connect(connection.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            return connection;
        // Closing the socket may change errno, so the cause is kept first for the test and the
        // message below.
        const int cause = errno;
        connection.reset();
        // The running program is between taking its lock and listening.
        if ((cause != ENOENT && cause != ECONNREFUSED) || std::chrono::steady_clock::now() > giveUp)
            return platform::failure("the running Orbidesk does not answer on " + path.string() + ": " +
                                     std::strerror(cause));
        std::this_thread::sleep_for(50ms);
    }
}

// Sends the request line and reads the answer line (without its end), or a failure saying why.
platform::Expected<std::string> exchange(int connection, const std::string& request, std::chrono::seconds patience)
{
    // The limit holds for each recv rather than for the whole exchange, and it stays on the socket
    // after this returns.
    const timeval wait{static_cast<time_t>(patience.count()), 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    const std::string line = request + "\n";
    // MSG_NOSIGNAL makes a connection closed by the other side an error here instead of a SIGPIPE
    // that would end the process.
    if (send(connection, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
        return platform::failure(std::string("cannot ask the running Orbidesk: ") + std::strerror(errno));
    std::string answer;
    char buffer[512];
    // The size is tested before each read, so an answer without a line end stops growing at 4607
    // bytes at most (4095 + 512).
    while (answer.find('\n') == std::string::npos && answer.size() < 4096) {
        const auto count = recv(connection, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return platform::failure("the running Orbidesk gave no answer");
        answer.append(buffer, static_cast<std::size_t>(count));
    }
    // Whatever follows the line end is dropped; an answer that reached the limit without one is
    // kept whole.
    answer.resize(answer.find('\n') == std::string::npos ? answer.size() : answer.find('\n'));
    // "error " is six characters, so "error unknown request" is reported as "unknown request".
    if (answer.rfind("error ", 0) == 0)
        return platform::failure("the running Orbidesk says: " + answer.substr(6));
    return answer;
}

}  // namespace

platform::Expected<std::string> askForAddress(const fs::path& folder)
{
    const auto connection = connectToProgram(folder);
    if (!connection)
        return platform::failure(connection.error());
    const auto answer = exchange(connection->get(), "open", 10s);
    constexpr std::string_view prefix = "address ";
    if (!answer)
        return answer;
    if (answer->rfind(prefix, 0) != 0)
        return platform::failure("the running Orbidesk gave a strange answer");
    return answer->substr(prefix.size());
}

platform::Expected<void> askToQuit(const fs::path& folder)
{
    const auto connection = connectToProgram(folder);
    if (!connection)
        return platform::failure(connection.error());
    // The 60 seconds also bound the wait for the end below, as the receive limit remains on this
    // connection.
    const auto answer = exchange(connection->get(), "quit", 60s);
    if (!answer)
        return platform::failure(answer.error());
    if (*answer != "quitting")
        return platform::failure("the running Orbidesk gave a strange answer");
    // The program closes the connection when it has ended.
    for (char rest = 0;;) {
        const auto count = recv(connection->get(), &rest, 1, 0);
        if (count < 0 && errno == EINTR)
            continue;
        // Running into the receive limit arrives here as a negative count.
        if (count < 0)
            return platform::failure("the running Orbidesk did not end within a minute");
        // Zero is the end of the stream: the other side has closed. A stray byte is ignored and
        // the wait goes on.
        if (count == 0)
            return {};
    }
}
