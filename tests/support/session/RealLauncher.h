#pragma once
// The program's launcher (build/bin/orbidesk) run as a user runs it on a real desktop: `--desktop x11
// --script FILE` (or any other options) against the test's X server, in a run directory and with a home
// folder of the test's, so that the first run there is a first start.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace realtest {

// What one run of the launcher left: its exit code (-1 when it did not exit normally) and what it
// printed on its output and error streams.
struct LauncherResult {
    int exitCode = -1;
    std::string output;
    std::string errors;
};

class RealLauncher {
public:
    // `launcher` is the built launcher; `runDirectory` and `home` are folders of the test's. An empty
    // `display` runs the launcher without DISPLAY.
    RealLauncher(std::filesystem::path launcher, std::filesystem::path runDirectory, std::filesystem::path home,
                 std::string display);

    // Writes the script into the home folder, runs the launcher on it with --desktop x11 and waits until
    // it has exited (see run).
    LauncherResult runScript(const std::string& scriptText) const;

    // Runs the launcher with `arguments` after its --run-dir and waits until it has exited; meanwhile
    // `whileRunning`, when given, is called with the file the launcher's output goes to. An exit code
    // of -1 (with the cause in `errors` when there is one) when the launcher could not be started or
    // did not exit by itself; 127 when it could not be executed.
    using WhileRunning = std::function<void(const std::filesystem::path& outputFile)>;
    LauncherResult run(const std::vector<std::string>& arguments, const WhileRunning& whileRunning = nullptr) const;

private:
    std::filesystem::path launcher_;
    std::filesystem::path runDirectory_;
    std::filesystem::path home_;
    std::string display_;
};

}  // namespace realtest
