#pragma once
// A program the test starts in an environment of its own, with its output and error streams going to
// files of the test's, to wait for or to run to its end. For the launcher's tests as a user runs it:
// several launchers at once, killed ones, a fresh HOME.

#include "tests/support/FileBytes.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace childprocess {

// Variables to set (a value) or to remove (none), over the test's own environment.
using Environment = std::map<std::string, std::optional<std::string>>;

struct Finished {
    int exitCode = -1;  // -1: killed by a signal, or never started
    std::string output;
    std::string errors;
};

class ChildProcess {
public:
    // Starts `arguments` (the program first, found on PATH when it has no slash) with its streams in
    // `outputFile` and `errorsFile`.
    ChildProcess(const std::vector<std::string>& arguments, const Environment& environment,
                 std::filesystem::path outputFile, std::filesystem::path errorsFile)
        : outputFile(std::move(outputFile)), errorsFile(std::move(errorsFile))
    {
        std::map<std::string, std::string> variables;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            const auto equals = text.find('=');
            if (equals != std::string::npos)
                variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
        for (const auto& [name, value] : environment) {
            if (value)
                variables[name] = *value;
            else
                variables.erase(name);
        }
        std::vector<std::string> texts;
        for (const auto& [name, value] : variables)
            texts.push_back(name + "=" + value);
        std::vector<char*> environmentPointers, argumentPointers;
        for (std::string& text : texts)
            environmentPointers.push_back(text.data());
        environmentPointers.push_back(nullptr);
        std::vector<std::string> argumentTexts = arguments;
        for (std::string& text : argumentTexts)
            argumentPointers.push_back(text.data());
        argumentPointers.push_back(nullptr);
        const std::string out = this->outputFile.string(), err = this->errorsFile.string();
        pid = fork();
        if (pid == 0) {
            if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr))
                _exit(126);
            environ = environmentPointers.data();
            execvp(argumentPointers[0], argumentPointers.data());
            _exit(127);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A child still running when the test ends is killed, never left behind.
    ~ChildProcess()
    {
        if (pid > 0 && !exitCode) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // Waits until it has ended and says how; -1 when a signal ended it.
    int wait()
    {
        if (pid <= 0)
            return -1;
        if (!exitCode) {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0)
                if (errno != EINTR)
                    return -1;
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return *exitCode;
    }
    void killNow()
    {
        if (pid > 0 && !exitCode)
            kill(pid, SIGKILL);
        wait();
    }
    Finished finish()
    {
        const int code = wait();
        return {code, output(), errors()};
    }
    std::string output() const { return readBytes(outputFile); }
    std::string errors() const { return readBytes(errorsFile); }

    // False once it has ended.
    bool running()
    {
        int status = 0;
        if (!exitCode && pid > 0 && waitpid(pid, &status, WNOHANG) == pid)
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return pid > 0 && !exitCode;
    }

    // Polls (bounded) until `condition` holds or the program has ended; false when it did not hold.
    bool waitUntil(const std::function<bool()>& condition, std::chrono::seconds patience = std::chrono::seconds(60))
    {
        const auto giveUp = std::chrono::steady_clock::now() + patience;
        while (!condition()) {
            if (!running())
                return condition();
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

private:
    std::filesystem::path outputFile;
    std::filesystem::path errorsFile;
    pid_t pid = -1;
    std::optional<int> exitCode;
};

// Runs `arguments` to its end, the streams kept in `folder`.
inline Finished run(const std::vector<std::string>& arguments, const Environment& environment,
                    const std::filesystem::path& folder)
{
    static int runs = 0;
    const std::string stem = "run-" + std::to_string(++runs);
    ChildProcess child(arguments, environment, folder / (stem + ".out"), folder / (stem + ".err"));
    return child.finish();
}

}  // namespace childprocess
