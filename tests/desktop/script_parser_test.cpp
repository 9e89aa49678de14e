/*
 * Turns script text into typed commands and checks that bad text is refused with a precise
 * message. Small helpers parse strings held in memory, and the checks take the expected
 * alternative out of each line's command, so a wrong command type fails just as a wrong value
 * does. Other tests put real files, a folder, a pipe and a looping link on disk and go through
 * parseScriptFile. Refusals arrive as ScriptError, which carries the file name, the line number
 * and the text.
 */
#include "desktop/script/ScriptParser.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace desktop;

namespace {

std::vector<ScriptLine> parse(const std::string& text)
{
    std::istringstream input(text);
    return parseScript(input, "demo.script");
}

// Takes the command out of a text that must hold exactly one. The size check only records a
// failure and goes on, because the fatal ASSERT macros cannot be used in a function that returns a
// value. On an empty list at(0) then throws instead of reading past the end.
ScriptCommand only(const std::string& text)
{
    const auto lines = parse(text);
    EXPECT_EQ(lines.size(), 1u);
    return lines.at(0).command;
}

}  // namespace

TEST(ScriptParser, SkipsCommentsAndBlankLinesAndKeepsLineNumbers)
{
    const auto lines = parse("# a demo\n\n   \nstart excel   # the spreadsheet\nwait 100\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].lineNumber, 4);
    EXPECT_EQ(std::get<StartApp>(lines[0].command).app, "excel");
    EXPECT_EQ(std::get<StartApp>(lines[0].command).variant, "");
    EXPECT_EQ(lines[1].lineNumber, 5);
    EXPECT_EQ(std::get<Wait>(lines[1].command).milliseconds, 100u);
}

TEST(ScriptParser, ReadsEveryCommandShape)
{
    EXPECT_EQ(std::get<StartApp>(only("start acrobat no-document")).variant, "no-document");
    EXPECT_EQ(std::get<StopApp>(only("stop word")).app, "word");
    EXPECT_EQ(std::get<BringToFront>(only("front dialog")).target, BringToFront::Target::Dialog);
    EXPECT_EQ(std::get<BringToFront>(only("front none")).target, BringToFront::Target::None);
    const auto front = std::get<BringToFront>(only("front gsview"));
    EXPECT_EQ(front.target, BringToFront::Target::App);
    EXPECT_EQ(front.app, "gsview");
    // The text of "front window" is the rest of the line, blanks inside kept.
    const auto window = std::get<BringToFront>(only("front window pages.pdf - 2/5  "));
    EXPECT_EQ(window.target, BringToFront::Target::Window);
    EXPECT_EQ(window.app, "pages.pdf - 2/5");

    const auto cap = std::get<MoveCap>(only("cap 0 -300 0 0 0 511 x12"));
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(cap.values, (AxisValues{0, -300, 0, 0, 0, 511}));
    EXPECT_EQ(cap.repeat, 12u);
    // Without xN a cap line stands for one event, and without "every" the interval is 0. The
    // parser refuses a written "every 0", so 0 can only mean that no interval was given.
    EXPECT_EQ(std::get<MoveCap>(only("cap 1 2 3 4 5 6")).repeat, 1u);
    EXPECT_EQ(std::get<MoveCap>(only("cap 1 2 3 4 5 6")).every, 0u);
    const auto paced = std::get<MoveCap>(only("cap 0 0 0 0 -450 0 x48 every 20"));
    EXPECT_EQ(paced.repeat, 48u);
    EXPECT_EQ(paced.every, 20u);

    // The count comes before the six axis values here, whereas cap takes its repeat after them.
    const auto burst = std::get<Burst>(only("burst 10000 5 0 0 0 0 -1"));
    EXPECT_EQ(burst.count, 10000u);
    EXPECT_EQ(burst.values, (AxisValues{5, 0, 0, 0, 0, -1}));

    const auto release = std::get<PressButton>(only("button release 3"));
    EXPECT_FALSE(release.pressed);
    EXPECT_EQ(release.button, 3u);

    // An application is chosen by index or by quoted name. The index form leaves the optional name
    // unset.
    EXPECT_EQ(std::get<ChooseApplication>(only("app 2")).index, 2);
    EXPECT_FALSE(std::get<ChooseApplication>(only("app 2")).name);
    // The name between double quotes, blanks and slashes kept.
    EXPECT_EQ(std::get<ChooseApplication>(only("app \"Image Viewer (feh) / 2 \"")).name, "Image Viewer (feh) / 2 ");
    // Axis letters become indices: C is 5, B is 4 and z is 2, the last one showing that lower case
    // is accepted too.
    const auto function = std::get<ChooseFunction>(only("function C 4"));
    EXPECT_EQ(function.axis, 5);
    EXPECT_EQ(function.index, 4);
    const auto rate = std::get<ReleaseRate>(only("rate z 16"));
    EXPECT_EQ(rate.axis, 2);
    EXPECT_EQ(rate.position, 16);

    const auto options = std::get<AxisOptions>(only("options B threshold 7 swap on close closebox"));
    EXPECT_EQ(options.axis, 4);
    EXPECT_EQ(options.threshold, 7);
    // Comparing the optional with true also fails when it is unset, so no separate has_value check
    // is needed.
    EXPECT_EQ(options.swap, true);
    EXPECT_EQ(options.close, AxisOptions::Close::CloseBox);
    // An unset threshold or swap means the line did not mention it, which differs from "swap off".
    // The way of closing has no unset state and falls back to Ok.
    const auto plain = std::get<AxisOptions>(only("options X"));
    EXPECT_FALSE(plain.threshold.has_value());
    EXPECT_FALSE(plain.swap.has_value());
    EXPECT_EQ(plain.close, AxisOptions::Close::Ok);

    EXPECT_EQ(std::get<MenuCommand>(only("menu 32782")).id, 32782u);
    EXPECT_EQ(std::get<AnswerBox>(only("answer no")).answer, AnswerBox::Answer::No);
    // The path is the rest of the line with its blanks. The single word "cancel" gives a command
    // without a path instead.
    EXPECT_EQ(std::get<ChooseFile>(only("file my settings/office.pdk")).path, "my settings/office.pdk");
    EXPECT_FALSE(std::get<ChooseFile>(only("file cancel")).path.has_value());
    EXPECT_EQ(std::get<PressKey>(only("key escape")).key, PressKey::Key::Escape);
    const auto failing = std::get<FailCall>(only("fail excel Zoom"));
    EXPECT_EQ(failing.app, "excel");
    EXPECT_EQ(failing.member, "Zoom");
    EXPECT_FALSE(failing.raise);
    // "fail" and "raise" yield the same command type and differ only in this flag.
    EXPECT_TRUE(std::get<FailCall>(only("raise word Next")).raise);
    EXPECT_TRUE(std::holds_alternative<CloseDialog>(only("close")));
    EXPECT_TRUE(std::holds_alternative<MinimiseDialog>(only("minimise")));
    EXPECT_TRUE(std::holds_alternative<Show>(only("show")));
}

TEST(ScriptParser, RejectsMalformedLinesNamingFileLineAndWhatWasExpected)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // A number out of range gets the same message as a word of the wrong form: x0, x10001 and a
    // bare 12 are all answered with "a repeat count xN". The row with \xe9 feeds a byte that is
    // negative where char is signed, so a table lookup or character test on it needs care.
    const Case cases[] = {
        {"jump 3", "a command"},
        {"front window", "the text of a window's title or class"},
        {"cap 1 2 3", "six axis values"},
        {"cap 1 2 3 4 5 six", "six axis values"},
        {"cap 1 2 3 4 5 6 12", "a repeat count xN"},
        {"cap 1 2 3 4 5 6 x0", "a repeat count xN"},
        {"cap 1 2 3 4 5 6 x10001", "a repeat count xN"},
        {"cap 1 2 3 4 5 6 x2 each 20", "every MS"},
        {"cap 1 2 3 4 5 6 x2 every", "milliseconds between the events"},
        {"cap 1 2 3 4 5 6 x2 every 0", "milliseconds between the events"},
        {"cap 1 2 3 4 5 6 x2 every 60001", "milliseconds between the events"},
        {"app \"Web Browsers", "an application name in double quotes"},
        {"app Web", "an application index or \"name\""},
        {"app \"Web\" now", "the end of the line"},
        {"burst 0 1 2 3 4 5 6", "a message count"},
        {"burst 1000000000 1 2 3 4 5 6", "a message count"},
        {"wait 3600001", "milliseconds"},
        {"button push 1", "press or release"},
        {"wait -5", "milliseconds"},
        {"function W 1", "an axis"},
        {"function \xe9 1", "an axis"},
        {"options X swap maybe", "on or off"},
        {"options X close window", "ok, escape or closebox"},
        {"options X colour red", "threshold, swap or close"},
        {"answer perhaps", "yes, no or ok"},
        {"key space", "enter or escape"},
        {"close now", "the end of the line"},
        {"start", "an application name"},
        {"file", "a path or cancel"},
        {"fail excel", "an automation member"},
        {"raise", "an application name"},
        {"fail excel Zoom now", "the end of the line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream input(std::string("wait 1\n") + c.text + "\n");
        try {
            parseScript(input, "bad.script");
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.fileName(), "bad.script");
            EXPECT_EQ(error.lineNumber(), 2);
            // Only the beginning of the message is fixed, up to the words in the table. What
            // follows them may change without touching the rows.
            EXPECT_NE(std::string(error.what()).find(std::string("bad.script:2: expected ") + c.expected),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST(ScriptParser, ReadsFilesWithCrLfLineEndsAndReportsUnreadableOnes)
{
    const TemporaryDirectory folder;
    const auto path = folder / "crlf.script";
    {
        // Binary mode keeps the line ends exactly as written, and the enclosing block closes the
        // file, and so flushes it, before it is parsed.
        std::ofstream file(path, std::ios::binary);
        file << "start word\r\nshow\r\n";
    }
    const auto lines = parseScriptFile(path.string());
    ASSERT_EQ(lines.size(), 2u);
    // A carriage return left on the line would make this "word\r".
    EXPECT_EQ(std::get<StartApp>(lines[0].command).app, "word");

    EXPECT_THROW(parseScriptFile((folder / "no-such-dir" / "x.script").string()), ScriptError);
}

// A folder used to read as an empty script, and a pipe made the parser wait for a writer.
TEST(ScriptParser, ReportsPathsThatAreNoRegularFileOnLineZero)
{
    const TemporaryDirectory folder;
    std::filesystem::create_directories(folder / "folder.script");
    // Without the pipe its row below would only try a missing file, so a failure here ends the
    // test.
    ASSERT_EQ(::mkfifo((folder / "pipe.script").c_str(), 0600), 0);
    // The link's relative target is resolved in its own folder, so it points to itself and can
    // never be followed to a file.
    std::filesystem::create_symlink("loop.script", folder / "loop.script");

    for (const char* name : {"folder.script", "pipe.script", "loop.script"}) {
        SCOPED_TRACE(name);
        const std::string path = (folder / name).string();
        try {
            parseScriptFile(path);
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.fileName(), path);
            // Text lines are numbered from 1, which leaves 0 for errors about the file as a whole.
            EXPECT_EQ(error.lineNumber(), 0);
        }
    }
}
