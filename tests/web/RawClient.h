#pragma once
// A client that writes exactly what it is told: from any loopback address, as slowly as it likes,
// reading or not, ending with a reset if asked.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace web::fixtures {

using Clock = std::chrono::steady_clock;
constexpr auto patience = std::chrono::seconds(10);

struct ClientOptions {
    const char* from = "127.0.0.1";
    // A small receive buffer makes a client that never reads stall the server's writes soon.
    int receiveBuffer = 0;
};

class RawClient {
public:
    explicit RawClient(int port, ClientOptions options = {})
    {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket_ < 0)
            return;
        if (options.receiveBuffer > 0)
            setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &options.receiveBuffer, sizeof options.receiveBuffer);
        sockaddr_in source{};
        source.sin_family = AF_INET;
        inet_pton(AF_INET, options.from, &source.sin_addr);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
                     ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient()
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    bool send(const std::string& bytes)
    {
        return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Closes with a reset instead of an orderly end, as a browser does with a tab closed mid-request.
    void reset()
    {
        const linger abort{1, 0};
        setsockopt(socket_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(socket_);
        socket_ = -1;
    }
    // Reads until `wanted` has arrived at or after `from` (true), or the server closed the connection or
    // `within` ran out.
    bool readUntil(const std::string& wanted, std::chrono::milliseconds within = patience, std::size_t from = 0)
    {
        const auto deadline = Clock::now() + within;
        while (received_.find(wanted, from) == std::string::npos && !closed_ && Clock::now() < deadline)
            readSome(deadline);
        return received_.find(wanted, from) != std::string::npos;
    }
    // Reads until the server closes the connection; false when it has not within `within`.
    bool waitForClose(std::chrono::milliseconds within = patience)
    {
        const auto deadline = Clock::now() + within;
        while (!closed_ && Clock::now() < deadline)
            readSome(deadline);
        return closed_;
    }
    const std::string& received() const { return received_; }
    void forgetReceived() { received_.clear(); }

private:
    void readSome(Clock::time_point deadline)
    {
        pollfd waiting{socket_, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (poll(&waiting, 1, static_cast<int>(std::max<long long>(left, 0))) <= 0)
            return;
        char buffer[4096];
        const ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
        if (got <= 0)
            closed_ = true;
        else
            received_.append(buffer, static_cast<std::size_t>(got));
    }

    int socket_ = -1;
    bool connected_ = false;
    bool closed_ = false;
    std::string received_;
};

}  // namespace web::fixtures
