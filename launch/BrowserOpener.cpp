/*
 * Runs xdg-open with the address as its one argument, waits for it to finish and turns a spawn
 * error or a non-zero exit into a failure. The caller is blocked until then.
 */
#include "launch/BrowserOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

platform::Expected<void> openInBrowser(const std::string& address)
{
    std::string program = "xdg-open";
    std::string argument = address;
    // posix_spawnp wants writable strings, hence the local copies, and finds the end of the
    // arguments by the null.
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (const int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ); failure != 0)
        return platform::failure("cannot run xdg-open: " + std::string(std::strerror(failure)));
    int status = 0;
    // A signal may interrupt the wait; the child must still be reaped.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return platform::failure("lost xdg-open: " + std::string(std::strerror(errno)));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    return platform::failure("xdg-open could not open the address");
}
