#include "tests/support/session/RealLauncher.h"

#include "tests/support/FileBytes.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string_view>
#include <vector>

namespace realtest {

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
    std::ofstream(script) << scriptText;
    return run({"--desktop", "x11", "--script", script.string()});
}

LauncherResult RealLauncher::run(const std::vector<std::string>& options, const WhileRunning& whileRunning) const
{
    const auto outputFile = home_ / "launcher-output.txt";
    const auto errorFile = home_ / "launcher-errors.txt";
    // Everything the child needs is made before the fork: between fork and exec it only calls what is
    // safe there.
    std::vector<std::string> arguments{launcher_.string(), "--run-dir", runDirectory_.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<std::string> environment{"HOME=" + home_.string()};
    if (!display_.empty())
        environment.push_back("DISPLAY=" + display_);
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (!std::string_view(*variable).starts_with("DISPLAY=") && !std::string_view(*variable).starts_with("HOME="))
            environment.emplace_back(*variable);
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    const std::vector<char*> argv = pointers(arguments);
    const std::vector<char*> envp = pointers(environment);
    const pid_t pid = fork();
    if (pid < 0)
        return {-1, "", "cannot fork the launcher"};
    if (pid == 0) {
        const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(output, STDOUT_FILENO);
        dup2(errors, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (whileRunning)
        whileRunning(outputFile);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(outputFile), readBytes(errorFile)};
}

}  // namespace realtest
