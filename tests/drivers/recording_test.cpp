// Recordings in the format of evemu-record: the fixtures as the replay sees them, the files it refuses,
// and the recorder's refusals (a real device to record is not to be had here).

#include "tests/drivers/RecordingFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include "drivers/replay/DeviceRecorder.h"
#include "drivers/replay/Recording.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using drivertest::fixture;
using ::testing::HasSubstr;

// The description of a six-axis device with absolute axes over `range` ("-350 350 0 0 0" for each of
// A: 00..05) and no keys.
std::string absoluteDescription(const std::string& range = "-350 350 0 0 0", const std::string& rxRange = "")
{
    // These six lines and the six axis lines added below make twelve, and the expected line
    // numbers in the refusal cases count on that. Adding or removing a line here shifts them all.
    std::string text = "# EVEMU 1.3\nN: cap\nI: 0003 0001 0001 0100\nP: 00 00 00 00 00 00 00 00\n"
                       "B: 00 09 00 00 00 00 00 00 00\nB: 03 3f 00 00 00 00 00 00 00\n";
    // Code 3 is the axis the messages call ABS_RX, and it alone takes `rxRange` when one is given.
    // With "5 5 0 0 0" the fourth line becomes "A: 03 5 5 0 0 0" while the other five keep
    // `range`. An empty `rxRange` gives all six the same range. The leading "0" yields two digits
    // because the codes stop at 5.
    for (int code = 0; code < 6; ++code)
        text += "A: 0" + std::to_string(code) + " " + (code == 3 && !rxRange.empty() ? rxRange : range) + "\n";
    return text;
}

// `text` as evemu-record writes it on a system with CR LF line ends: each event followed by a comment.
std::string withCarriageReturnsAndComments(const std::string& text)
{
    std::string converted;
    // Decided at the first character of each line and kept until its newline, where it chooses
    // between a comment and a bare CR LF.
    bool eventLine = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // `compare` looks at no more than the characters that are left, so a short last line is
        // simply no event line. An empty line is none either, as its first character is the
        // newline itself.
        eventLine = (index == 0 || text[index - 1] == '\n') ? text.compare(index, 3, "E: ") == 0 : eventLine;
        if (text[index] == '\n')
            converted += eventLine ? "\t# EV_ABS / ABS_Y 175\r\n" : "\r\n";
        else
            converted += text[index];
    }
    return converted;
}

// The description of a device with X and Y only, then one event.
const std::string twoAxisRecording = "# EVEMU 1.3\nN: mouse\nI: 0003 0001 0001 0100\n"
                                     "P: 00 00 00 00 00 00 00 00\nB: 00 07 00 00 00 00 00 00 00\n"
                                     "B: 02 03 00 00 00 00 00 00 00\nE: 0.000000 0002 0000 5\n";

// Reads both fixtures with the real reader and compares the parsed description and the event times
// with figures written out here. The replay tests build on the same two files, so a changed
// fixture has to be followed in both places.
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
    // Relative axes are expected with the range 0..0. The last times are those of the final button
    // releases in the replay tests: 1050000 microseconds here is "release 1" at 1051 ms there,
    // where playing starts 1 ms after the focus command.
    const Case cases[] = {
        {"relative-cap.evemu", "Six-axis cap (relative)", Kind::Relative, 0, 0, {BTN_0, BTN_1}, 35, 1050000},
        {"absolute-cap.evemu", "Six-axis cap (absolute)", Kind::Absolute, -350, 350, {BTN_0}, 17, 450000},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        const auto recording = drivers::readRecording(fixture(test.file));
        ASSERT_TRUE(recording) << recording.error();
        const drivers::DeviceDescription& description = recording->description;
        EXPECT_EQ(description.name, test.name);
        EXPECT_TRUE(description.hasSixAxes());
        for (const drivers::SourceAxis& axis : description.axes) {
            EXPECT_EQ(axis.kind, test.kind);
            EXPECT_EQ(axis.minimum, test.minimum);
            EXPECT_EQ(axis.maximum, test.maximum);
        }
        // Vectors compare element by element, so the keys have to come in this order too.
        EXPECT_EQ(description.keys, test.keys);
        // Asserted rather than expected, because `front` and `back` below need a list that is not
        // empty.
        ASSERT_EQ(recording->events.size(), test.events);
        EXPECT_EQ(recording->events.front().microseconds, 0);
        EXPECT_EQ(recording->events.back().microseconds, test.lastMicroseconds);
        // The final event is a synchronization event, the one that closes a frame of input.
        EXPECT_EQ(recording->events.back().event.type, EV_SYN);
    }
}

// Each case writes one text to a file, reads it back and checks the refusal. Most start from a
// description that would be accepted and spoil one thing, so the message can only come from that
// one.
TEST(RecordingTest, FilesThatAreNoSixAxisRecordingAreRefusedWithTheReason)
{
    // `errorMentions` is appended directly to the path. It starts with ":14:" and the like when
    // one line is to blame, and with a space when the file as a whole is refused.
    struct Case {
        const char* name;
        std::string text;
        std::string errorMentions;  // after the file's path
    };
    // Line 13 is the first event line.
    const std::string events = absoluteDescription() + "E: 0.000000 0003 0001 5\n";
    // Several cases sit just past a limit. 2147483648 is one more than the largest int.
    // 18446744073709551615 seconds still fit 64 unsigned bits, but not once counted in
    // microseconds. Type 0020 is hexadecimal for 32, one past the kernel's last event type, 0x1f.
    // A flat zone of 128 in 0..255 is refused because twice 128 is 256, more than the range of
    // 255.
    const Case cases[] = {
        {"not a recording", "hello\n",
         ":1: not a line of a device description (N:, I:, P:, B:, A:, L:, S: or a # "
         "comment): \"hello\""},
        {"empty", "", " is not a recording of an input device"},
        {"two axes", twoAxisRecording, " records \"mouse\", which has no six axes"},
        {"a time that is no number", events + "E: 0.000000 0000 0000 0\nE: soon 0002 0001 5\n",
         ":15: the time \"soon\" is not SECONDS.MICROSECONDS with six digits of microseconds"},
        {"seven digits of microseconds", events + "E: 3.9999999 0003 0001 350\n",
         ":14: the time \"3.9999999\" is not SECONDS.MICROSECONDS"},
        {"negative microseconds", events + "E: 3.-500000 0003 0001 350\n", ":14: the time \"3.-500000\" is not"},
        {"a time too late to count in microseconds", events + "E: 18446744073709551615.000000 0003 0001 5\n",
         ":14: the time \"18446744073709551615.000000\" is too late (more than 4294967295 seconds)"},
        {"a type written in C", events + "E: 0.000000 0x10 0001 5\n",
         ":14: the event type \"0x10\" is not a hexadecimal number of up to four digits"},
        {"a type the kernel does not have", events + "E: 0.000000 0020 0001 5\n",
         ":14: the event type \"0020\" is not one the kernel has"},
        {"a value beyond an int", events + "E: 0.000000 0003 0001 2147483648\n",
         ":14: the event value \"2147483648\" is not a whole number that fits an int"},
        {"words among the events", events + "hello world\n",
         ":14: not an event line (E: SECONDS.MICROSECONDS TYPE CODE VALUE): \"hello world\""},
        {"a field too many", events + "E: 0.000000 0003 0001 5 6\n", ":14: an event line has 5 fields, not 4"},
        {"binary junk in the description", "# EVEMU 1.3\nN: cap\n\x01\x7f\xff junk\n",
         ":3: not a line of a device description (N:, I:, P:, B:, A:, L:, S: or a # comment): "
         "\"\\x01\\x7f\\xff junk\""},
        {"event bits cut short", "# EVEMU 1.3\nN: cap\nI: 0003 0001 0001 0100\nB: 00 0b\n",
         ":4: a line of event bits (B:) has 2 numbers, not 9"},
        {"an endless line", "# EVEMU 1.3\nN: " + std::string(5000, 'n') + "\n", ":2: a line longer than 4096 bytes"},
        {"an axis of one value", absoluteDescription("-350 350 0 0 0", "5 5 0 0 0"),
         " records \"cap\", axis ABS_RX cannot be used: its range 5..5 has a single value"},
        {"an axis upside down", absoluteDescription("350 -350 0 0 0"),
         " records \"cap\", axis ABS_X cannot be used: its minimum 350 is above its maximum -350; axis ABS_Y"},
        {"an axis that is all flat zone", absoluteDescription("-350 350 0 0 0", "0 255 0 128 0"),
         " records \"cap\", axis ABS_RX cannot be used: its flat zone 128 covers half its range 0..255 or more"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const TemporaryDirectory folder;
        const std::string path = (folder / "recording.evemu").string();
        writeBytes(path, test.text);
        const auto recording = drivers::readRecording(path);
        // Only a refusal has an error to look at, so the case ends here if the file was accepted.
        ASSERT_FALSE(recording);
        const std::string& error = recording.error();
        EXPECT_THAT(error, HasSubstr(path + test.errorMentions));
        // The refused text is quoted in the message, so its control bytes must arrive escaped:
        // byte 0x01 appears as the four characters \x01. A raw line end or control byte would
        // break the message up or disturb a terminal.
        EXPECT_EQ(error.find_first_of("\r\n\x01\x7f\xff"), std::string::npos) << "one line of plain text";
    }
}

// What is not a regular file or a pipe, or is too large, is refused before it is read: a device like
// /dev/zero never ends.
TEST(RecordingTest, OnlyARegularFileOrAPipeIsRead)
{
    const TemporaryDirectory folder;
    const std::string huge = (folder / "huge.evemu").string();
    // `resize_file` works on an existing file only, so an empty one is created first.
    writeBytes(huge, "");
    // 256 shifted left by 20 is 268435456 bytes, exactly 256 MiB. The extra byte makes it the
    // smallest size that counts as larger than the limit.
    std::filesystem::resize_file(huge, (std::uintmax_t(256) << 20) + 1);  // sparse: nothing is written
    struct Case {
        std::string path;
        std::string errorMentions;
    };
    // The first three paths exist but are refused for their kind or size, while the last cannot be
    // opened at all. Each has its own wording, so a wrong order of checks in the reader shows up
    // as the wrong message.
    const Case cases[] = {
        {"/dev/zero", "/dev/zero is not a recording: it is a device, not a regular file or a pipe"},
        {huge, huge + " is larger than 256 MiB, more than a recording of a controller holds"},
        {folder.path().string(), folder.path().string() + " is not a recording: it is a folder"},
        {"/nonexistent/cap.evemu", "cannot read the recording /nonexistent/cap.evemu: No such file"},
    };
    for (const Case& test : cases) {
        const auto recording = drivers::readRecording(test.path);
        ASSERT_FALSE(recording) << test.path;
        EXPECT_THAT(recording.error(), HasSubstr(test.errorMentions));
    }
}

// A recording as evemu-record writes it (a comment after each event), on a system with CR LF line ends,
// plays as the original does; through a pipe as well as from a file.
TEST(RecordingTest, ARecordingWithCarriageReturnsAndCommentsPlaysFromAFileOrAPipe)
{
    // The unchanged fixture is the reference. The converted copy differs from it in line ends and
    // comments only, so both must give the same events.
    const auto original = drivers::readRecording(fixture("absolute-cap.evemu"));
    ASSERT_TRUE(original) << original.error();
    const std::string converted = withCarriageReturnsAndComments(readBytes(fixture("absolute-cap.evemu")));

    const TemporaryDirectory folder;
    writeBytes(folder / "crlf.evemu", converted);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Nobody reads yet, so the whole text has to fit the pipe's buffer (64 KiB by default on
    // Linux). A longer text would block this call forever, which matters if the fixture grows.
    ASSERT_EQ(write(ends[1], converted.data(), converted.size()), static_cast<ssize_t>(converted.size()));
    // The reader sees the end of the recording only when no write end is open. Left open, this one
    // would keep `readRecording` waiting for more.
    close(ends[1]);
    // Opening /proc/self/fd/N on Linux opens the same pipe again by a path, which lets a function
    // that takes a file name read from it. The descriptor `ends[0]` must stay open until then, as
    // the pipe and its contents vanish with the last descriptor.
    for (const std::string& path : {(folder / "crlf.evemu").string(), "/proc/self/fd/" + std::to_string(ends[0])}) {
        SCOPED_TRACE(path);
        const auto played = drivers::readRecording(path);
        ASSERT_TRUE(played) << played.error();
        EXPECT_EQ(played->description.name, original->description.name);
        // The loop below indexes both lists with one counter, so they must be equally long before
        // it starts.
        ASSERT_EQ(played->events.size(), original->events.size());
        for (std::size_t index = 0; index < played->events.size(); ++index) {
            EXPECT_EQ(played->events[index].microseconds, original->events[index].microseconds);
            EXPECT_EQ(played->events[index].event.value, original->events[index].event.value);
            EXPECT_EQ(played->events[index].event.code, original->events[index].event.code);
        }
    }
    close(ends[0]);
}

// Here the whole message is compared, not a part of it as in the tests of the reader, so any
// change of wording in the recorder has to be repeated in this table.
TEST(RecordingTest, TheRecorderRefusesWhatIsNoInputDevice)
{
    const TemporaryDirectory folder;
    const std::string file = (folder / "notes.txt").string();
    writeBytes(file, "not a device");
    const std::string pipePath = (folder / "pipe").string();
    // Nothing ever opens the other end of this pipe. An ordinary blocking open for reading would
    // wait for a writer, so the case also shows that the recorder answers without waiting.
    ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
    struct Case {
        std::string device;
        std::string error;
    };
    // /dev/null is a character device just as the kernel's event devices are, so the kind of file
    // alone cannot tell them apart and the recorder has to look further to refuse it.
    const Case cases[] = {
        {"/nonexistent/event0", "cannot open /nonexistent/event0: No such file or directory"},
        {file, file + " is not an input device (it is a regular file)"},
        {folder.path().string(), folder.path().string() + " is not an input device (it is a folder)"},
        {pipePath, pipePath + " is not an input device (it is a named pipe)"},
        {"/dev/null", "/dev/null is not an input device (it is a device of another kind)"},
    };
    for (const Case& test : cases) {
        const auto device = drivers::openRecordableDevice(test.device);
        ASSERT_FALSE(device) << test.device;
        EXPECT_EQ(device.error(), test.error);
    }
}

}  // namespace
