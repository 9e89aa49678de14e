// --record-device ends cleanly on Ctrl-C or SIGTERM: the recorder runs in a child process on a device
// the test feeds through a pipe, gets the signal once it has said it records, and exits 0 with the
// recording complete.

#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include "launch/DeviceDriver.h"

#include <gmock/gmock.h>

#include <linux/input.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <thread>

namespace {

using ::testing::HasSubstr;

// Two pipes tie the test to a forked child that runs the recorder: one carries input events into a
// PipeDevice, the other brings the child's standard output back. The test waits for the
// announcement, writes one movement, waits until it shows in the file and then sends the signal.
// It reads the output to its end before it collects the exit status. The whole exchange is
// repeated with a new folder, pipes and child for SIGINT and SIGTERM.
constexpr const char* description = "# EVEMU 1.3\nN: Test cap\nI: 0003 0001 0001 0100\n";

// A device whose events come from a pipe the test writes.
class PipeDevice : public drivers::RecordableDevice {
public:
    // The descriptor is borrowed: the class never closes it.
    explicit PipeDevice(int events) : events(events) {}
    std::string name() const override { return "Test cap"; }
    bool writeDescription(FILE* file) const override { return std::fputs(description, file) >= 0; }
    int descriptor() const override { return events; }

private:
    int events;
};

TEST(RecordDevice, ATerminationSignalEndsTheRecordingWithTheFileComplete)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        const TemporaryDirectory folder;
        const std::string recording = (folder / "cap.evemu").string();
        int device[2];
        int output[2];
        ASSERT_EQ(pipe(device), 0);
        ASSERT_EQ(pipe(output), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            close(output[1]);
            // With its own copy of the write end open, the child could never see the device pipe
            // end.
            close(device[1]);
            const int code = recordInputDevice(
                {"/dev/input/event7", recording}, std::cout, std::cerr,
                [&](const std::string&) -> platform::Expected<std::unique_ptr<drivers::RecordableDevice>> {
                    return std::make_unique<PipeDevice>(device[0]);
                });
            // _exit flushes no streams, so buffered text would be lost without this.
            std::cout.flush();
            _exit(code);
        }
        // While the parent held this end, the reading loops would never reach end of file.
        close(output[1]);
        close(device[0]);

        // The signal comes once the recorder says it records: its signal handling is in place by then.
        FILE* lines = fdopen(output[0], "r");
        ASSERT_NE(lines, nullptr);
        std::string seen;
        char line[1024];
        while (!seen.ends_with("(Ctrl-C ends it).\n") && std::fgets(line, sizeof line, lines) != nullptr)
            seen += line;
        EXPECT_EQ(seen, "Recording /dev/input/event7 \"Test cap\" into " + recording + " (Ctrl-C ends it).\n");

        // The second event stays all zero, which is EV_SYN with SYN_REPORT and closes the packet.
        // The zero timestamps give the 0.000000 expected below.
        input_event moved[2]{};
        moved[0].type = EV_REL;
        moved[0].code = REL_Y;
        moved[0].value = 175;
        ASSERT_EQ(write(device[1], moved, sizeof moved), static_cast<ssize_t>(sizeof moved));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Without this wait the signal could overtake the event.
        while (readBytes(recording).find(" 0000 0000 0000") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();

        kill(child, signal);
        while (std::fgets(line, sizeof line, lines) != nullptr)
            seen += line;
        std::fclose(lines);
        // The device stays open until here, so it was the signal that ended the recording and not
        // an end of input.
        close(device[1]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
        EXPECT_THAT(seen, HasSubstr("\nRecorded into " + recording + ".\n"));
        const std::string recorded = readBytes(recording);
        EXPECT_TRUE(recorded.starts_with(description)) << recorded;
        EXPECT_THAT(recorded, HasSubstr("\nE: 0.000000 0002 0001 0175"));
    }
}

}  // namespace
