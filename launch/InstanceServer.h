#pragma once
// The running program's answer to a second start. It listens on the socket "socket" in its instance
// folder, on a thread of its own, for one request per connection, a line of text:
//
//   "open"  answered "address <address>": a fresh one-time address of the page;
//   "quit"  answered "quitting": the program is asked to end the orderly way, and the connection stays
//           open until this server is destroyed, after the program's end, so that the asker can wait
//           for the settings to be saved;
//
// and "error <why>" otherwise. Only the program's own user is answered (SO_PEERCRED): the folder is
// private already, and the check keeps it so should its mode ever be widened.

#include "platform/errors/Expected.h"
#include "platform/files/UniqueFd.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class InstanceServer {
public:
    static constexpr const char* socketName = "socket";

    struct Answers {
        // A fresh address of the page; none when it cannot be had. Called on the server's thread.
        std::function<std::optional<std::string>()> openAddress;
        // Asks the program to end; called on the server's thread.
        std::function<void()> quit;
    };

    // Listens in `folder`, replacing a socket left there by a program that is gone (the caller holds
    // the instance lock). A failure saying why when the socket cannot be made.
    static platform::Expected<std::unique_ptr<InstanceServer>> listen(const std::filesystem::path& folder,
                                                                      Answers answers);
    // Stops listening, removes the socket and lets go of the connections waiting for the end.
    ~InstanceServer();
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

private:
    InstanceServer(std::filesystem::path socketPath, platform::UniqueFd listening, platform::UniqueFd stopEvent,
                   Answers answers);
    void serve();
    void answer(platform::UniqueFd connection);

    std::filesystem::path socketPath;
    platform::UniqueFd listening;
    platform::UniqueFd stopEvent;
    Answers answers;
    std::vector<platform::UniqueFd> waitingForTheEnd;
    std::thread thread;
};
