#include "tests/support/session/RealLauncher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace realtest {

namespace {

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

RealLauncher::RealLauncher(std::filesystem::path launcher, std::filesystem::path runDirectory,
                           std::filesystem::path home, std::string display)
    : launcher_(std::move(launcher)),
      runDirectory_(std::move(runDirectory)),
      home_(std::move(home)),
      display_(std::move(display))
{}

LauncherResult RealLauncher::runScript(const std::string& scriptText) const
{
    const auto script = home_ / "run.script";
    const auto outputFile = home_ / "launcher-output.txt";
    const auto errorFile = home_ / "launcher-errors.txt";
    std::ofstream(script) << scriptText;
    std::vector<std::string> arguments{launcher_.string(),     "--desktop", "x11",          "--run-dir",
                                       runDirectory_.string(), "--script",  script.string()};
    const pid_t pid = fork();
    if (pid < 0)
        return {-1, "", "cannot fork the launcher"};
    if (pid == 0) {
        const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(output, STDOUT_FILENO);
        dup2(errors, STDERR_FILENO);
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("HOME", home_.c_str(), 1);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(outputFile), fileText(errorFile)};
}

}  // namespace realtest
