/*
 * Brings up sway, the client and our desktop in that order, then reads the client's lines from a
 * non-blocking pipe. The start waits for "ready" before it opens our desktop and for "focus in"
 * once a foreground window is known. Bytes read beyond the line asked for stay in `pending` for
 * the next wait.
 */
#include "bench/recording/RecordingSway.h"

#include "platform/window/ForeignWindows.h"
#include "platform/window/Window.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace bench {

bool RecordingSway::start(const std::string& appId, std::string& error)
{
    using namespace std::chrono_literals;
    // Execute permission alone lets another user reach known paths below the folder, without
    // listing it.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    sway = realtest::HeadlessSway::start(folder / "sway", "", error);
    if (!sway)
        return false;
    sway->enter();
    const auto keys = folder / "sway" / "keys";
    mkfifo(keys.c_str(), 0600);
    sway->user().giveTo(keys);
    // Opened before the client opens it for writing, so that neither waits for the other.
    pipe = open(keys.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    client = sway->run({sway->share(ORBIDESK_RECORDING_CLIENT).string(), appId, "Bench", keys.string()},
                       folder / "sway" / "client.txt");
    if (pipe < 0 || !client || !nextLine("ready")) {
        error = "the recording client did not show";
        return false;
    }
    auto opened = platform::wayland::WaylandDesktop::open(nullptr);
    if (!opened) {
        error = std::move(opened.error().message);
        return false;
    }
    desktop = std::move(*opened);
    // Must come before the loop below, which asks for the foreground window through the installed
    // desktop.
    platform::installForeignWindows(desktop.get());
    // The client is the only toplevel, in front; its keyboard focus comes once our keyboard exists.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!(handle = GetForegroundWindow()) && std::chrono::steady_clock::now() < deadline)
        desktop->poll(100ms);
    if (handle && nextLine("focus in"))
        return true;
    error = "the recording toplevel did not come to the front";
    return false;
}

RecordingSway::~RecordingSway()
{
    // The platform holds a plain pointer to the desktop, so it is taken back before the desktop
    // goes.
    platform::installForeignWindows(nullptr);
    desktop.reset();
    client.reset();
    if (pipe >= 0)
        close(pipe);
}

bool RecordingSway::nextLine(const std::string& start)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(eventWaitLimit);
    for (;;) {
        // Lines that do not match are dropped: waiting for "focus in" with "ready\nfocus in\nke"
        // pending discards "ready", returns true and keeps "ke" until its rest arrives.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.starts_with(start))
                return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        pollfd readable{pipe, POLLIN, 0};
        poll(&readable, 1, eventWaitLimit);
        char buffer[4096];
        // With nothing to read this returns at once with -1, and the loop goes on until the
        // deadline.
        const ssize_t got = read(pipe, buffer, sizeof buffer);
        if (got > 0)
            pending.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace bench
