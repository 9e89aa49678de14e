/*
 * Checks SettingsReader on in-memory streams, both as a splitter of lines and as a parser of
 * single numbers and flags. Line cases run through linesOf, which drains a reader and reports its
 * final state, while number and flag cases each get a new reader. That matters because failure is
 * lasting: after one failed read the same reader yields nothing more.
 */
#include "settings/SettingsReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads lines until the reader fails and returns them, so each case shows exactly what a block reader
// would see.
std::vector<std::string> linesOf(const std::string& bytes, bool& failedAtEnd)
{
    std::istringstream input(bytes);
    SettingsReader reader(input);
    std::vector<std::string> lines;
    std::string line;
    while (reader.readLine(line))
        lines.push_back(line);
    // Asked only after the loop, because the readLine that ends the loop is the one that meets the
    // end of the input or an overlong line.
    failedAtEnd = reader.failed();
    return lines;
}

struct LineCase {
    const char* title;
    std::string bytes;
    std::vector<std::string> expected;
};

// GoogleTest picks up this overload and prints the title instead of the struct, whose bytes can
// run to hundreds of characters.
void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.title;
}

class SettingsReaderLines : public testing::TestWithParam<LineCase> {};

TEST_P(SettingsReaderLines, SplitsLinesAsTheFormatSays)
{
    bool failed = false;
    EXPECT_EQ(linesOf(GetParam().bytes, failed), GetParam().expected);
    EXPECT_TRUE(failed) << "reading past the end must fail the reader";
}

// CR is dropped only directly before LF, so "one\r" at the end of the file keeps it. A line may
// hold 254 characters, not counting its line end; with 255 the reader fails, and the valid line
// behind it is not returned either.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReaderLines,
    testing::Values(LineCase{"CrLf", "one\r\ntwo\r\n", {"one", "two"}},
                    LineCase{"LfOnly", "one\ntwo\n", {"one", "two"}},
                    LineCase{"EmptyLinesKept", "\r\n\r\nx\r\n", {"", "", "x"}},
                    LineCase{"LoneCrStaysInLine", "a\rb\r\n", {"a\rb"}},
                    LineCase{"LastLineWithoutEnd", "one\r\ntwo", {"one", "two"}},
                    LineCase{"CrAtEndOfFileStays", "one\r", {"one\r"}},
                    LineCase{"Exactly254", std::string(254, 'x') + "\r\nnext\r\n", {std::string(254, 'x'), "next"}},
                    LineCase{"Exactly254LfOnly", std::string(254, 'x') + "\nnext\n", {std::string(254, 'x'), "next"}},
                    LineCase{"Line255FailsAndStops", "first\r\n" + std::string(255, 'x') + "\r\nnever\r\n", {"first"}},
                    LineCase{"EmptyFile", "", {}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.title); });

TEST(SettingsReader, FailedReaderYieldsNothingMore)
{
    std::istringstream input(std::string(300, 'y') + "\r\n1\r\nshort\r\n");
    SettingsReader reader(input);
    std::string line = "stale";
    EXPECT_FALSE(reader.readLine(line));
    // A failed readLine empties its output, so "stale" is gone, whereas the failed number and flag
    // reads below leave 77 and true as they were.
    EXPECT_EQ(line, "");
    std::uint32_t number = 77;
    bool flag = true;
    EXPECT_FALSE(reader.readUnsigned(number));
    EXPECT_FALSE(reader.readFlag(flag));
    EXPECT_FALSE(reader.readLine(line));
    EXPECT_EQ(number, 77u);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(reader.failed());
}

TEST(SettingsReader, NumbersSkipBlanksAndLineEndsAndLeaveTheRestOfTheLine)
{
    std::istringstream input("\r\n  250\r\n\r\n4 rest\r\nafter\r\n");
    SettingsReader reader(input);
    std::uint32_t first = 0, second = 0;
    ASSERT_TRUE(reader.readUnsigned(first));
    ASSERT_TRUE(reader.readUnsigned(second));
    EXPECT_EQ(first, 250u);
    EXPECT_EQ(second, 4u);
    std::string line;
    // Reading 4 stops right behind the digit, so the blank and the word after it are still there
    // for the next line read.
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, " rest");
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, "after");
}

struct NumberCase {
    const char* title;
    const char* text;
    bool succeeds;
    std::uint32_t value;
};

void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << c.title;
}

class SettingsReaderNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(SettingsReaderNumbers, ReadsUnsigned32BitNumbers)
{
    std::istringstream input(GetParam().text);
    SettingsReader reader(input);
    std::uint32_t value = 12345;
    EXPECT_EQ(reader.readUnsigned(value), GetParam().succeeds);
    EXPECT_EQ(reader.failed(), !GetParam().succeeds);
    // On failure the output must still be 12345; the value in the table row is then not looked at.
    EXPECT_EQ(value, GetParam().succeeds ? GetParam().value : 12345u);
}

// A minus sign wraps modulo 2^32, so -1 gives 4294967295, but 4294967296 is out of range and fails
// instead of wrapping. A sign needs its digit directly behind it, which is why "- 3" fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReaderNumbers,
    testing::Values(NumberCase{"Zero", "0", true, 0}, NumberCase{"Largest", "4294967295", true, 4294967295u},
                    NumberCase{"OneTooLarge", "4294967296", false, 0},
                    NumberCase{"ManyDigits", "99999999999999999999999", false, 0},
                    NumberCase{"PlusSign", "+7", true, 7}, NumberCase{"MinusWraps", "-1", true, 4294967295u},
                    NumberCase{"Letters", "abc", false, 0}, NumberCase{"SignAlone", "- 3", false, 0},
                    NumberCase{"NothingLeft", "  \r\n", false, 0}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.title); });

TEST(SettingsReader, FlagAcceptsOnlyZeroAndOne)
{
    struct Case {
        const char* text;
        bool succeeds;
        bool value;
    };
    for (const Case& c : {Case{"0", true, false}, Case{"1", true, true}, Case{"2", false, true}, Case{"x", false, true},
                          Case{"", false, true}}) {
        std::istringstream input(c.text);
        SettingsReader reader(input);
        // Starting from true makes both outcomes visible: "0" must change it, and a rejected input
        // must leave it. "2" is a readable number and fails the reader all the same.
        bool value = true;
        EXPECT_EQ(reader.readFlag(value), c.succeeds) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(reader.failed(), !c.succeeds) << c.text;
    }
}

}  // namespace
