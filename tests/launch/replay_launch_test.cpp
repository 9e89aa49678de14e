// The launcher with a driver for a real controller: a recording replayed under a desktop script gives
// the stand-in applications exactly what the same values from the substitute driver give, and a
// controller that is not there leaves the program without a driver, saying why.

#include "launch/LaunchOptions.h"
#include "tests/support/FileBytes.h"

#include <gmock/gmock.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The exit code stays -1 when the launcher could not be forked or was ended by a signal, so it
// cannot be mistaken for a normal exit.
struct Launched {
    int exitCode = -1;
    std::string out;
    std::string errors;
};

// Runs the built launcher as a separate process and collects its exit code, output and errors.
// Everything a test writes goes into one folder that is removed afterwards.
class ReplayLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number and the test's name keep tests that run side by side out of each
        // other's folder.
        folder = fs::temp_directory_path() / ("orbidesk-replay-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process number may have left behind.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the launcher in a run directory of its own (named `run`) and waits for it to end.
    Launched launch(const std::string& run, std::vector<std::string> arguments)
    {
        const std::string program = std::string(ORBIDESK_BINARY_DIR) + "/bin/orbidesk";
        // The program's path goes first because it becomes argv[0]; the test's own options follow
        // the run directory.
        arguments.insert(arguments.begin(), {program, "--run-dir", (folder / run).string()});
        const fs::path out = folder / (run + ".out");
        const fs::path errors = folder / (run + ".errors");
        // The arguments reach the launcher directly, without a shell, so spaces or quotes in a
        // path need no escaping.
        const pid_t child = fork();
        if (child == 0) {
            const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int nothing = open("/dev/null", O_RDONLY);
            // Output and errors go to separate files so that each can be checked alone. Input
            // comes from /dev/null, so the launcher reads an end of file instead of the test's
            // terminal. If any of this fails, the child gives up with 127.
            if (outFile < 0 || errorFile < 0 || nothing < 0 || dup2(outFile, 1) < 0 || dup2(errorFile, 2) < 0 ||
                dup2(nothing, 0) < 0)
                _exit(127);
            // These pointers lead into the strings of arguments, which must not change or go away
            // before execv has copied them.
            std::vector<char*> argv;
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            // Reached only when execv fails. _exit ends the child at once, without running the
            // test program's own cleanup in this second copy of it.
            _exit(127);
        }
        Launched launched;
        int status = 0;
        // The check for a positive number also covers a failed fork: waiting for -1 would mean
        // waiting for any child.
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
            launched.exitCode = WEXITSTATUS(status);
        // Read only after the child has ended, so both files are complete.
        launched.out = readBytes(out);
        launched.errors = readBytes(errors);
        return launched;
    }

    // Writes any text to a file in the test's folder and returns its path, ready to be passed as
    // an argument. The tests also use it for recordings that cannot be played.
    std::string script(const std::string& name, const std::string& text)
    {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    }

    // The lines of the stand-in applications: what they received.
    static std::vector<std::string> standInLines(const std::string& trace)
    {
        std::vector<std::string> lines;
        std::istringstream in(trace);
        // The space belongs to each prefix, so a line counts only if post, call or put is its
        // whole first word. The order is kept, so comparing two lists also compares the sequence
        // of events.
        for (std::string line; std::getline(in, line);)
            if (line.rfind("post ", 0) == 0 || line.rfind("call ", 0) == 0 || line.rfind("put ", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    fs::path folder;
};

TEST_F(ReplayLaunchTest, ARecordingGivesTheStandInsWhatTheSameValuesFromTheSubstituteDriverGive)
{
    struct Case {
        std::string recording;
        // The frames of the recording as the substitute driver's cap moves.
        std::string sameValues;
    };
    const Case cases[] = {
        {"relative-cap.evemu",
         "cap 0 512 0 0 0 0 x3\ncap 59 -512 0 0 0 0\ncap 0 0 0 0 0 0\ncap 0 0 256 0 0 0 x11\ncap 0 0 0 0 0 0\n"
         "button press 1\nbutton release 1\n"},
        {"absolute-cap.evemu",
         "cap 0 512 0 0 0 0\ncap 0 614 0 0 0 0\ncap 0 1023 0 0 0 0\ncap 0 0 0 0 0 0\ncap 0 0 51 0 0 256\n"
         "button press 0\nbutton release 0\ncap 0 0 0 0 0 0\n"},
    };
    // Both scripts begin with the same lines, so any difference in the result has to come from the
    // driver.
    const std::string applications = "start excel\nfront excel\n";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.recording);
        const std::string recording = std::string(ORBIDESK_SOURCE_DIR) + "/tests/fixtures/recordings/" + test.recording;
        // The script moves nothing itself: the values come from the recording, and the wait keeps
        // the script running meanwhile.
        const Launched replayed =
            launch("replay-" + test.recording, {"--driver", "replay:" + recording, "--script",
                                                script("replay.script", applications + "wait 2000\n")});
        // No --driver is given, as the substitute driver is present by default and the script's
        // cap and button lines feed it.
        const Launched substituted = launch("substitute-" + test.recording,
                                            {"--script", script("substitute.script", applications + test.sameValues)});
        ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
        ASSERT_EQ(substituted.exitCode, 0) << substituted.errors;
        EXPECT_THAT(replayed.errors, IsEmpty());
        const std::vector<std::string> received = standInLines(replayed.out);
        // Without this check, two runs in which nothing arrived would compare as equal and the
        // test would pass.
        EXPECT_THAT(received, Not(IsEmpty())) << "the recording moved nothing:\n" << replayed.out;
        EXPECT_EQ(received, standInLines(substituted.out)) << replayed.out << "\n---\n" << substituted.out;
    }
}

// Names a device that does not exist. The program still runs and shows its message for a missing
// driver, and the reason goes to the error output.
TEST_F(ReplayLaunchTest, WithoutItsControllerTheProgramStartsAsWithoutADriverAndSaysWhatItLookedAt)
{
    const Launched launched = launch("missing", {"--driver", "evdev:/nonexistent/event7"});
    EXPECT_THAT(launched.out, HasSubstr("box \"Uhmmm..A cat ate the Tumblecap?\""));
    // Compared whole, so the line has to carry both the path that was tried and the system's
    // reason, with nothing else beside it.
    EXPECT_EQ(launched.errors,
              "orbidesk: no six-axis controller found; looked at: /nonexistent/event7: No such file or directory\n");
}

// Unlike a missing controller, an unusable recording stops the launch: exit code 1, no output and
// one line of explanation.
TEST_F(ReplayLaunchTest, ARecordingThatCannotBePlayedEndsTheLaunchWithTheReason)
{
    const std::string notARecording = script("notes.txt", "hello\n");
    // The length is given because the text contains a zero byte, where a plain C string would end:
    // 12 bytes of header, 8 of content and the line break make 21. The literal is split after \x7f
    // because the E that follows is a hex digit and would be read as part of the escape.
    const std::string binary = script("binary.evemu", std::string("# EVEMU 1.3\n\x7f"
                                                                  "ELF\x02\x01\x01\0\n",
                                                                  21));
    struct Case {
        std::string recording;
        std::string errorMentions;
    };
    // The messages carry the number of the first bad line: 1 for the text without a header, 2 for
    // the binary, whose header line is accepted.
    const Case cases[] = {
        {(folder / "none.evemu").string(), "orbidesk: cannot read the recording"},
        {notARecording, "orbidesk: " + notARecording + ":1: not a line of a device description"},
        // Nothing of libevemu's own complaints, and no raw bytes, reach the terminal: one line of ours.
        {binary, "orbidesk: " + binary +
                     ":2: not a line of a device description (N:, I:, P:, B:, A:, L:, S: or a # "
                     "comment): \"\\x7fELF\\x02\\x01\\x01\\x00\"\n"},
    };
    for (const Case& test : cases) {
        // The cases share one run name; launch() empties the output files when it opens them, so
        // no case reads the text of the one before.
        const Launched launched = launch("unplayable", {"--driver", "replay:" + test.recording});
        EXPECT_EQ(launched.exitCode, 1);
        EXPECT_THAT(launched.errors, HasSubstr(test.errorMentions));
        // Counting the line breaks makes sure that nothing is printed before or after the expected
        // message.
        EXPECT_EQ(std::count(launched.errors.begin(), launched.errors.end(), '\n'), 1) << launched.errors;
        EXPECT_THAT(launched.out, IsEmpty()) << "the program did not start";
    }
}

}  // namespace
