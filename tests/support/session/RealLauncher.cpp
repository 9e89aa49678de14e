/*
 * Passes its settings to a child process as options and environment variables, sends its output
 * and errors to two files in the home folder, and returns them with the exit code once the child
 * has finished.
 */
#include "tests/support/session/RealLauncher.h"

#include "tests/support/ChildProcess.h"

#include <fstream>
#include <optional>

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
    // The temporary stream is closed at the end of this statement, so the script is on disk before
    // the launcher opens it.
    std::ofstream(script) << scriptText;
    return run({"--desktop", "x11", "--script", script.string()});
}

LauncherResult RealLauncher::run(const std::vector<std::string>& options, const WhileRunning& whileRunning) const
{
    std::vector<std::string> arguments{launcher_.string(), "--run-dir", runDirectory_.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    // An empty DISPLAY is still a set variable, hence nullopt for none.
    const childprocess::Environment environment{{"HOME", home_.string()},
                                                {"DISPLAY", display_.empty() ? std::nullopt : std::optional(display_)}};
    childprocess::ChildProcess launcher(arguments, environment, home_ / "launcher-output.txt",
                                        home_ / "launcher-errors.txt");
    // Called between start and finish, so the launcher is not waited for until the callback
    // returns.
    if (whileRunning)
        whileRunning(home_ / "launcher-output.txt");
    const childprocess::Finished finished = launcher.finish();
    return {finished.exitCode, finished.output, finished.errors};
}

}  // namespace realtest
