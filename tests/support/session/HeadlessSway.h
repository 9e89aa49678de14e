#pragma once
// A real Wayland compositor for tests: Debian's sway, headless (no screen, software rendering, no input
// devices, no Xwayland), run as an unprivileged user since sway refuses to run as root, with a runtime
// folder of its own. Programs run against it as the same user. Everything started here is ended and
// reaped when its owner goes; nothing here sleeps for a fixed time.

#include "tests/support/UnprivilegedUser.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace realtest {

// A program run as the compositor's user; ended (SIGTERM, then SIGKILL) and reaped when destroyed or
// stopped.
class UserProcess {
public:
    ~UserProcess();
    UserProcess(const UserProcess&) = delete;
    UserProcess& operator=(const UserProcess&) = delete;

    // Ends the program now and waits for it.
    void stop();
    // Waits at most `limit` for the program to exit by itself; its exit code, or -1 when it did not
    // exit normally in time (it is then ended).
    int wait(std::chrono::milliseconds limit);
    int pid() const { return pid_; }

private:
    friend class HeadlessSway;
    explicit UserProcess(int pid) : pid_(pid) {}
    int pid_;
};

class HeadlessSway {
public:
    // Starts sway in `folder` (made, and given to the user) with `configLines` added to its
    // configuration (e.g. "input type:keyboard xkb_layout de"), and waits until it answers. Null with
    // `error` when sway is missing, no unprivileged user can be had, or it did not come up.
    static std::unique_ptr<HeadlessSway> start(const std::filesystem::path& folder, const std::string& configLines,
                                               std::string& error);
    ~HeadlessSway();
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    // The socket's name ("wayland-1") and the runtime folder it is in.
    const std::string& socketName() const { return socketName_; }
    const std::filesystem::path& runtimeDirectory() const { return runtimeDirectory_; }
    // Sets WAYLAND_DISPLAY and XDG_RUNTIME_DIR of this process to the compositor's.
    void enter() const;

    // Runs the program (looked up on PATH) as the user, in the compositor's session, with `extra`
    // environment variables ("NAME=value") and its output and errors going to `outputFile`. Null when
    // it could not be started.
    std::unique_ptr<UserProcess> run(const std::vector<std::string>& arguments, const std::filesystem::path& outputFile,
                                     const std::vector<std::string>& extra = {}) const;
    // The same as this process's user (root may enter the user's runtime folder): for a program of the
    // build, which may lie below a folder only root may enter.
    std::unique_ptr<UserProcess> runHere(const std::vector<std::string>& arguments,
                                         const std::filesystem::path& outputFile,
                                         const std::vector<std::string>& extra = {}) const;
    // A copy of `file` in the compositor's folder, given to its user, for what that user must open (a
    // program of the build, a page of the sources): the build may lie below a folder only root may enter.
    std::filesystem::path share(const std::filesystem::path& file) const;
    // Runs a sway command through swaymsg and waits for it; true when sway carried it out.
    bool command(const std::string& text) const;
    // Ends the compositor now (a test of a compositor that goes away).
    void stop();
    const testsupport::UnprivilegedUser& user() const { return user_; }

private:
    HeadlessSway(testsupport::UnprivilegedUser user, std::filesystem::path folder)
        : user_(user), folder_(std::move(folder)), runtimeDirectory_(folder_ / "runtime")
    {}
    std::vector<std::string> environment(const std::vector<std::string>& extra) const;

    testsupport::UnprivilegedUser user_;
    std::filesystem::path folder_;
    std::filesystem::path runtimeDirectory_;
    std::string socketName_;
    std::unique_ptr<UserProcess> sway_;
};

}  // namespace realtest
