#pragma once
// A test's Wayland session: a headless sway of its own, recording clients (RecordingClient.cpp) shown
// on it, and waits on what their logs say. The test process itself is a client of the compositor.

#include "tests/support/FolderChanges.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/session/HeadlessSway.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace waylandtest {

using namespace std::chrono_literals;

constexpr auto appearLimit = 20s;
constexpr auto changeLimit = 10s;

inline std::vector<std::string> linesOf(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Waits at most `limit` until `condition` holds of the file's lines; the file's changes wake the wait
// (inotify), so nothing sleeps.
inline bool waitForLines(const std::filesystem::path& file,
                         const std::function<bool(const std::vector<std::string>&)>& condition,
                         std::chrono::milliseconds limit)
{
    return testsupport::waitForFolderChange(
        file.parent_path(), IN_MODIFY | IN_CREATE | IN_CLOSE_WRITE, [&] { return condition(linesOf(file)); }, limit);
}

inline bool contains(const std::vector<std::string>& lines, const std::string& wanted)
{
    for (const std::string& line : lines)
        if (line == wanted)
            return true;
    return false;
}

// One recording client: its toplevel's app_id and title, and its log.
struct RecordingClient {
    std::unique_ptr<realtest::UserProcess> process;
    std::filesystem::path log;

    std::vector<std::string> lines() const { return linesOf(log); }
    // The key lines only ("key ..."), in order.
    std::vector<std::string> keys() const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines())
            if (line.starts_with("key "))
                found.push_back(line);
        return found;
    }
    // Waits for the line; a failure shows the whole log.
    ::testing::AssertionResult waitFor(const std::string& line, std::chrono::milliseconds limit = changeLimit) const
    {
        if (waitForLines(
                log, [&](const auto& lines) { return contains(lines, line); }, limit))
            return ::testing::AssertionSuccess();
        std::string all;
        for (const std::string& logged : lines())
            all += "\n  " + logged;
        return ::testing::AssertionFailure() << "no \"" << line << "\" in " << log.filename() << ":" << all;
    }
};

class WaylandSessionTest : public ::testing::Test {
protected:
    // Starts the compositor with `configLines` added to its configuration and enters its session.
    void startCompositor(const std::string& configLines = "")
    {
        // The compositor's user must reach its folder inside ours.
        std::filesystem::permissions(folder.path(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        std::string error;
        sway = realtest::HeadlessSway::start(folder / "sway", configLines, error);
        ASSERT_TRUE(sway) << error;
        sway->enter();
    }

    // Shows a recording client and waits until its first frame is on screen.
    RecordingClient showClient(const std::string& appId, const std::string& title)
    {
        RecordingClient client;
        const std::string logName = appId + "-" + std::to_string(++clientsShown);
        client.log = folder / "sway" / (logName + ".log");
        client.process = sway->run({sway->share(ORBIDESK_RECORDING_CLIENT).string(), appId, title, client.log.string()},
                                   folder / "sway" / (logName + ".output"));
        EXPECT_TRUE(client.process);
        EXPECT_TRUE(client.waitFor("ready", appearLimit)) << appId << " did not show";
        return client;
    }

    TemporaryDirectory folder;
    std::unique_ptr<realtest::HeadlessSway> sway;
    int clientsShown = 0;
};

}  // namespace waylandtest
