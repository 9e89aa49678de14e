// Recordings in the format of evemu-record: the fixtures as the replay sees them, the files it refuses,
// and the recorder's refusals (a real device to record is not to be had here).

#include "tests/drivers/TemporaryFile.h"

#include "drivers/replay/DeviceRecorder.h"
#include "drivers/replay/Recording.h"

#include <gmock/gmock.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <sstream>

namespace {

using drivertest::fixture;
using drivertest::TemporaryFile;
using ::testing::HasSubstr;

// The description of a device with X and Y only, then one event.
const std::string twoAxisRecording = "# EVEMU 1.3\nN: mouse\nI: 0003 0001 0001 0100\n"
                                     "P: 00 00 00 00 00 00 00 00\nB: 00 07 00 00 00 00 00 00 00\n"
                                     "B: 02 03 00 00 00 00 00 00 00\nE: 0.000000 0002 0000 5\n";

TEST(RecordingTest, TheFixturesDescribeTheirDevicesAndTimeTheirEvents)
{
    using Kind = drivers::SourceAxis::Kind;
    struct Case {
        std::string file;
        std::string name;
        Kind kind;
        int minimum;
        int maximum;
        std::vector<unsigned> keys;
        std::size_t events;
        std::int64_t lastMicroseconds;
    };
    const Case cases[] = {
        {"relative-cap.evemu", "Six-axis cap (relative)", Kind::Relative, 0, 0, {BTN_0, BTN_1}, 35, 1050000},
        {"absolute-cap.evemu", "Six-axis cap (absolute)", Kind::Absolute, -350, 350, {BTN_0}, 17, 450000},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        std::string error;
        const auto recording = drivers::readRecording(fixture(test.file), error);
        ASSERT_TRUE(recording) << error;
        const drivers::DeviceDescription& description = recording->description;
        EXPECT_EQ(description.name, test.name);
        EXPECT_TRUE(description.hasSixAxes());
        for (const drivers::SourceAxis& axis : description.axes) {
            EXPECT_EQ(axis.kind, test.kind);
            EXPECT_EQ(axis.minimum, test.minimum);
            EXPECT_EQ(axis.maximum, test.maximum);
        }
        EXPECT_EQ(description.keys, test.keys);
        ASSERT_EQ(recording->events.size(), test.events);
        EXPECT_EQ(recording->events.front().microseconds, 0);
        EXPECT_EQ(recording->events.back().microseconds, test.lastMicroseconds);
        EXPECT_EQ(recording->events.back().event.type, EV_SYN);
    }
}

TEST(RecordingTest, FilesThatAreNoSixAxisRecordingAreRefusedWithTheReason)
{
    struct Case {
        const char* name;
        std::string text;
        std::string errorMentions;
    };
    const Case cases[] = {
        {"not a recording", "hello\n", "is not a recording of an input device"},
        {"empty", "", "is not a recording of an input device"},
        {"two axes", twoAxisRecording, "records \"mouse\", which has no six axes"},
        {"a malformed event",
         "# EVEMU 1.3\nN: cap\nI: 0003 0001 0001 0100\nP: 00 00 00 00 00 00 00 00\n"
         "B: 00 07 00 00 00 00 00 00 00\nB: 02 3f 00 00 00 00 00 00 00\n"
         "E: 0.000000 0002 0000 5\nE: 0.000000 0000 0000 0\nE: soon 0002 0001 5\n",
         "an event line after event 2 is malformed"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const TemporaryFile file("recording.evemu", test.text);
        std::string error;
        EXPECT_FALSE(drivers::readRecording(file.path, error));
        EXPECT_THAT(error, HasSubstr(test.errorMentions));
    }
    std::string error;
    EXPECT_FALSE(drivers::readRecording("/nonexistent/cap.evemu", error));
    EXPECT_THAT(error, HasSubstr("cannot read the recording /nonexistent/cap.evemu: No such file"));
}

TEST(RecordingTest, TheRecorderRefusesWhatIsNoInputDeviceAndWritesNothing)
{
    const TemporaryFile scratch("unused", "");
    const std::string output = (scratch.folder / "recording.evemu").string();
    const int stop = eventfd(1, EFD_CLOEXEC);
    ASSERT_GE(stop, 0);
    struct Case {
        std::string device;
        std::string errorMentions;
    };
    const Case cases[] = {
        {"/nonexistent/event0", "cannot open /nonexistent/event0: No such file"},
        {scratch.path, scratch.path + " is not an input device"},
    };
    for (const Case& test : cases) {
        std::ostringstream progress;
        std::string error;
        EXPECT_FALSE(drivers::recordDevice(test.device, output, stop, progress, error)) << test.device;
        EXPECT_THAT(error, HasSubstr(test.errorMentions));
        EXPECT_FALSE(std::filesystem::exists(output)) << "no half recording is left";
        EXPECT_EQ(progress.str(), "");
    }
    ::close(stop);
}

}  // namespace
