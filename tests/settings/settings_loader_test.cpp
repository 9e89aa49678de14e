#include "settings/SettingsFile.h"

#include "tests/settings/SettingsText.h"
#include "tests/settings/TestHandler.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Map = std::array<std::int32_t, 6>;

// Copies the entries into a std::array, which can be compared as a whole and is printed entry by
// entry when a check fails.
Map axesOf(const CAppHandler& handler)
{
    return {handler.axisMap[0], handler.axisMap[1], handler.axisMap[2],
            handler.axisMap[3], handler.axisMap[4], handler.axisMap[5]};
}

// The part of a function that the file stores, as plain values. The running count of the rate is
// left out, because it is not saved.
struct FunctionValues {
    std::string text;
    std::uint32_t threshold;
    std::uint32_t rate;
    std::uint32_t axis;
    bool swapSign;
    bool operator==(const FunctionValues&) const = default;
};

// Lets a failed comparison print the values; the quotes make blanks at the ends of the text
// visible.
std::ostream& operator<<(std::ostream& out, const FunctionValues& v)
{
    return out << '"' << v.text << "\" " << v.threshold << ' ' << v.rate << ' ' << v.axis << ' ' << v.swapSign;
}

FunctionValues valuesOf(const AppFunction& function)
{
    // The rate is represented by its reload value, not by its current count. The text becomes a
    // std::string, so it is compared by content.
    return {function.text, function.threshold, function.rate.getReload(), function.axis, function.swapSign};
}

// What a function holds when no block was read into it. The rate starts at 1, not 0.
const FunctionValues untouched{"", 0, 1, 0, false};

class SettingsLoader : public testing::Test {
protected:
    // Overwrites the same file on each call but does not reset the registry, so a test that loads
    // several times sees what the earlier loads left unless it sets the values again.
    void load(const std::string& text)
    {
        writeBytes(folder / "in.pdk", text);
        loadSettingsFile(folder / "in.pdk", applications.registry);
    }

    TemporaryDirectory folder;
    TestApplications applications;
};

// The first five lines of a file: the mark, then a heading and its value for the switch, then a
// heading and its value for the default application. Blocks are appended to it.
std::string header(std::string_view allowSwitch, std::string_view defaultApplication)
{
    return settingsText({"Planodeck app settings", "[Allow Application switch]", allowSwitch,
                         "[Default Receiving Application ]", defaultApplication});
}

// 4294967295 is 2^32 - 1, the unsigned form of -1; five of them leave the five buttons without a
// function.
const char* const unassigned5 = "4294967295 4294967295 4294967295 4294967295 4294967295 ";

TEST_F(SettingsLoader, ReadsBackWhatWasWritten)
{
    TestHandler& sheet = applications.add("Spreadsheet", {"No Action", "Zoom", "Scroll"});
    TestHandler& viewer = applications.add("Viewer", {"No Action", "Page"});
    setAxes(sheet, {2, -1, 1, 0, -1, 2});
    sheet.buttonMap[3] = 1;
    setFunction(sheet.functions[1], 40, 3, 5, true, "fast zoom");
    // Edge values in one function: the largest 32-bit threshold, a rate of 0, and text whose
    // blanks at both ends must survive.
    setFunction(sheet.functions[2], 4294967295u, 0, 2, false, "  blanks kept  ");
    setAxes(viewer, {1, 1, 1, 1, 1, 1});
    setFunction(viewer.functions[1], 7, 19, 4, true);
    applications.registry.setAllowAppSwitch(true);
    applications.registry.setDefaultHandler(&viewer);
    saveSettingsFile(folder / "saved.pdk", applications.registry);

    // A second registry with the same names but none of the values, so what is found there can
    // only come from the file.
    TestApplications fresh;
    TestHandler& freshSheet = fresh.add("Spreadsheet", {"No Action", "Zoom", "Scroll"});
    TestHandler& freshViewer = fresh.add("Viewer", {"No Action", "Page"});
    // A count of 2 set before the load must still be there afterwards, although the same load sets
    // the reload value to 3.
    freshSheet.functions[1].rate.setCurrent(2);
    loadSettingsFile(folder / "saved.pdk", fresh.registry);

    EXPECT_TRUE(fresh.registry.getAllowAppSwitch());
    EXPECT_EQ(fresh.registry.getDefaultHandler(), &freshViewer);
    EXPECT_EQ(axesOf(freshSheet), (Map{2, -1, 1, 0, -1, 2}));
    EXPECT_EQ(freshSheet.buttonMap[3], 1);
    EXPECT_EQ(freshSheet.buttonMap[0], -1);
    EXPECT_EQ(valuesOf(freshSheet.functions[1]), (FunctionValues{"fast zoom", 40, 3, 5, true}));
    EXPECT_EQ(valuesOf(freshSheet.functions[2]), (FunctionValues{"  blanks kept  ", 4294967295u, 0, 2, false}));
    EXPECT_EQ(freshSheet.functions[1].rate.current, 2u) << "the running count is not stored";
    EXPECT_EQ(axesOf(freshViewer), (Map{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(valuesOf(freshViewer.functions[1]), (FunctionValues{"", 7, 19, 4, true}));

    // Saving the loaded registry again must give the same bytes, which covers whatever the checks
    // above do not name.
    saveSettingsFile(folder / "again.pdk", fresh.registry);
    EXPECT_EQ(readBytes(folder / "again.pdk"), readBytes(folder / "saved.pdk"));
}

TEST_F(SettingsLoader, FunctionBlockGoesToTheFirstFunctionContainingItsName)
{
    // Three functions contain "Next/Previous", and the last is exactly that. The order of the
    // functions decides, so the block goes to index 1 and the exact match gets nothing.
    TestHandler& outlook =
        applications.add("Outlook", {"No Action", "Next/Previous Email", "Next/Previous Contact", "Next/Previous"});
    // The four numbers after the text are threshold 77, rate 5, axis 3 and sign swap 1.
    load(header("1", "__NONE__") + settingsText({"[APPLICATION]", "Outlook", "3 0 0 0 0 0 ", unassigned5, "[FUNCTION]",
                                                 "Next/Previous", "", "77", "5", "3", "1", "[ENDAPPLICATION]"}));
    EXPECT_EQ(valuesOf(outlook.functions[1]), (FunctionValues{"", 77, 5, 3, true}));
    EXPECT_EQ(valuesOf(outlook.functions[2]), untouched);
    EXPECT_EQ(valuesOf(outlook.functions[3]), untouched);
    EXPECT_EQ(outlook.axisMap[0], 3);
}

TEST_F(SettingsLoader, MarkersAreRecognisedByTheirByteSum)
{
    TestHandler& first = applications.add("First", {"No Action", "Zoom", "Other"});
    TestHandler& second = applications.add("Second", {"No Action", "Zoom"});
    // A sum does not depend on the order of the bytes, so the reversed "]NOITCNUF[" counts as
    // "[FUNCTION]". A trailing blank adds 32 to the sum, and the line is no longer a marker.
    load(header("0", "__NONE__") +
         settingsText({// same letters in another order still open a function block
                       "[APPLICATION]", "First", "1 1 1 1 1 1 ", unassigned5, "]NOITCNUF[", "Zoom", "", "11", "2", "1",
                       "0",
                       // a look-alike of the end marker ends the block, so "Other" is not read
                       "]NOITACILPPADNE[", "[FUNCTION]", "Other", "", "12", "2", "1", "0", "[ENDAPPLICATION]",
                       // a marker with a trailing blank is no marker: this block is never read
                       "[APPLICATION] ", "Second", "1 1 1 1 1 1 ", unassigned5, "[FUNCTION]", "Zoom", "", "13", "2",
                       "1", "0", "[ENDAPPLICATION]"}));
    // The block opened by the reversed marker was read in full, with threshold 11, rate 2, axis 1
    // and no sign swap.
    EXPECT_EQ(valuesOf(first.functions[1]), (FunctionValues{"", 11, 2, 1, false}));
    EXPECT_EQ(valuesOf(first.functions[2]), untouched);
    // -1 is how the axes of a handler start out, so this block left no trace at all.
    EXPECT_EQ(axesOf(second), (Map{-1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(valuesOf(second.functions[1]), untouched);
}

TEST_F(SettingsLoader, BadSignSwapStopsReadingButTheDefaultIsStillSet)
{
    TestHandler& first = applications.add("First", {"No Action", "Zoom"});
    TestHandler& second = applications.add("Second", {"No Action", "Zoom"});
    // The sign swap of the first block is "2", where the other tests have 0 or 1. That line ends
    // the reading, so the well-formed second block is not reached.
    load(header("1", "Second") + settingsText({"[APPLICATION]",
                                               "First",
                                               "1 0 0 0 0 0 ",
                                               unassigned5,
                                               "[FUNCTION]",
                                               "Zoom",
                                               "kept",
                                               "11",
                                               "2",
                                               "3",
                                               "2",
                                               "[ENDAPPLICATION]",
                                               "[APPLICATION]",
                                               "Second",
                                               "1 1 1 1 1 1 ",
                                               unassigned5,
                                               "[FUNCTION]",
                                               "Zoom",
                                               "",
                                               "13",
                                               "2",
                                               "1",
                                               "0",
                                               "[ENDAPPLICATION]"}));
    EXPECT_EQ(axesOf(first), (Map{1, 0, 0, 0, 0, 0}));
    // Text, threshold, rate and axis were stored before the bad line was met and are not rolled
    // back; the sign swap keeps its initial false.
    EXPECT_EQ(valuesOf(first.functions[1]), (FunctionValues{"kept", 11, 2, 3, false}));
    EXPECT_EQ(axesOf(second), (Map{-1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(valuesOf(second.functions[1]), untouched);
    EXPECT_TRUE(applications.registry.getAllowAppSwitch());
    // The name stood in the header, ahead of the bad line, and is still looked up after reading
    // has stopped.
    EXPECT_EQ(applications.registry.getDefaultHandler(), &second);
}

TEST_F(SettingsLoader, ApplicationBlockGoesToTheFirstHandlerWhoseNameMatchesEitherWay)
{
    TestHandler& shortName = applications.add("Netscape", {"No Action", "Browse"});
    TestHandler& exactName = applications.add("Netscape Navigator", {"No Action", "Browse"});
    TestHandler& longer = applications.add("Viewer Deluxe Edition", {"No Action", "Browse"});
    // The first block's name contains that of the first handler, which is enough to win over the
    // exact match added after it. "Deluxe" shows the other direction: there the handler's name
    // contains the block's.
    load(header("1", "__NONE__") +
         settingsText({"[APPLICATION]", "Netscape Navigator", "1 0 0 0 0 0 ", unassigned5, "[FUNCTION]", "Browse", "",
                       "5", "6", "0", "1", "[ENDAPPLICATION]", "[APPLICATION]", "Deluxe", "0 1 0 0 0 0 ", unassigned5,
                       "[ENDAPPLICATION]"}));
    EXPECT_EQ(axesOf(shortName), (Map{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(valuesOf(shortName.functions[1]), (FunctionValues{"", 5, 6, 0, true}));
    // The exact match stays at its initial values because it was added later; the order of adding
    // is part of the rule.
    EXPECT_EQ(axesOf(exactName), (Map{-1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(valuesOf(exactName.functions[1]), untouched);
    EXPECT_EQ(axesOf(longer), (Map{0, 1, 0, 0, 0, 0}));
}

TEST_F(SettingsLoader, SkipsApplicationsAndFunctionsTheProgramDoesNotHave)
{
    TestHandler& sheet = applications.add("Spreadsheet", {"No Action", "Zoom"});
    // The unknown application has a "Zoom" block as well. If only its name were skipped, 9 9 0 0
    // could end up in the handler's function of that name; the values expected are 7 6 5 1 from
    // the last block.
    load(header("1", "__NONE__") + settingsText({"[APPLICATION]",
                                                 "Calculator",
                                                 "1 1 1 1 1 1 ",
                                                 unassigned5,
                                                 "[FUNCTION]",
                                                 "Zoom",
                                                 "",
                                                 "9",
                                                 "9",
                                                 "0",
                                                 "0",
                                                 "[ENDAPPLICATION]",
                                                 "[APPLICATION]",
                                                 "Spreadsheet",
                                                 "1 0 0 0 0 0 ",
                                                 unassigned5,
                                                 "[FUNCTION]",
                                                 "Rotate",
                                                 "",
                                                 "8",
                                                 "8",
                                                 "0",
                                                 "0",
                                                 "[FUNCTION]",
                                                 "Zoom",
                                                 "",
                                                 "7",
                                                 "6",
                                                 "5",
                                                 "1",
                                                 "[ENDAPPLICATION]"}));
    EXPECT_EQ(axesOf(sheet), (Map{1, 0, 0, 0, 0, 0}));
    // The unknown "Rotate" is passed over with its values, and the function block after it is
    // still read.
    EXPECT_EQ(valuesOf(sheet.functions[1]), (FunctionValues{"", 7, 6, 5, true}));
}

// One pair of map lines and the entries expected from them. The title also serves as the test's
// name, so it may hold only letters and digits.
struct MapCase {
    const char* title;
    const char* axisLine;
    const char* buttonLine;
    Map axes;
    std::array<std::int32_t, 5> buttons;
};

// Without this, GoogleTest would print the bytes of the structure as the parameter.
void PrintTo(const MapCase& c, std::ostream* out)
{
    *out << c.title;
}

class SettingsLoaderMaps : public SettingsLoader, public testing::WithParamInterface<MapCase> {};

TEST_P(SettingsLoaderMaps, ParsesAndValidatesMapEntries)
{
    // Four functions make 0 to 3 the valid indices.
    TestHandler& handler = applications.add("Viewer", {"No Action", "One", "Two", "Three"});
    // The axes start at 3 and the buttons at 2, so an entry that the line does not reach can be
    // told from one set to -1.
    setAxes(handler, {3, 3, 3, 3, 3, 3});
    for (std::int32_t& entry : handler.buttonMap)
        entry = 2;
    load(header("1", "__NONE__") +
         settingsText({"[APPLICATION]", "Viewer", GetParam().axisLine, GetParam().buttonLine, "[ENDAPPLICATION]"}));
    EXPECT_EQ(axesOf(handler), GetParam().axes);
    EXPECT_EQ((std::array<std::int32_t, 5>{handler.buttonMap[0], handler.buttonMap[1], handler.buttonMap[2],
                                           handler.buttonMap[3], handler.buttonMap[4]}),
              GetParam().buttons);
}

// In "9 4 -2 2147483647 1 0" the first four numbers are outside 0 to 3 and become -1, while 1 and
// 0 are taken. In "1 x 2 2 2 2" reading ends at the x: the first axis becomes 1 and the other five
// keep their preset 3. A short line likewise leaves the remaining entries alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoaderMaps,
    testing::Values(MapCase{"UnsignedMinusOne",
                            "4294967295 0 1 2 3 4294967295 ",
                            unassigned5,
                            {-1, 0, 1, 2, 3, -1},
                            {-1, -1, -1, -1, -1}},
                    MapCase{"MinusOneByHand", "-1 -1 0 0 0 0", "-1 1", {-1, -1, 0, 0, 0, 0}, {-1, 1, 2, 2, 2}},
                    MapCase{"OnlyThreeNumbers", "1 2 0", "", {1, 2, 0, 3, 3, 3}, {2, 2, 2, 2, 2}},
                    MapCase{"UnknownFunctionsBecomeUnassigned",
                            "9 4 -2 2147483647 1 0",
                            "4 5 0 1 9",
                            {-1, -1, -1, -1, 1, 0},
                            {-1, -1, 0, 1, -1}},
                    MapCase{"StopsAtAWord", "1 x 2 2 2 2", "1 1 y", {1, 3, 3, 3, 3, 3}, {1, 1, 2, 2, 2}}),
    [](const testing::TestParamInfo<MapCase>& info) { return std::string(info.param.title); });

TEST_F(SettingsLoader, LinesUpTo254CharactersAreReadAndLongerOnesStopReading)
{
    TestHandler& first = applications.add("First", {"No Action", "Zoom"});
    TestHandler& second = applications.add("Second", {"No Action", "Zoom"});
    // The longest text that is still accepted; the second block uses the same text with one more
    // character, 255 in all.
    const std::string text254(254, 't');
    // The blocks are alike apart from the text length and the numbers, so the difference in
    // outcome comes from the long line.
    load(header("1", "Second") + settingsText({"[APPLICATION]",
                                               "First",
                                               "1 1 1 1 1 1 ",
                                               unassigned5,
                                               "[FUNCTION]",
                                               "Zoom",
                                               text254,
                                               "3",
                                               "3",
                                               "3",
                                               "0",
                                               "[ENDAPPLICATION]",
                                               "[APPLICATION]",
                                               "Second",
                                               "1 1 1 1 1 1 ",
                                               unassigned5,
                                               "[FUNCTION]",
                                               "Zoom",
                                               text254 + "t",
                                               "4",
                                               "4",
                                               "4",
                                               "1",
                                               "[ENDAPPLICATION]"}));
    EXPECT_EQ(valuesOf(first.functions[1]), (FunctionValues{text254, 3, 3, 3, false}));
    EXPECT_EQ(axesOf(second), (Map{1, 1, 1, 1, 1, 1})) << "the maps come before the long line";
    // The text line comes before the numbers, so reading stops before threshold, rate, axis and
    // sign swap are reached.
    EXPECT_EQ(valuesOf(second.functions[1]), untouched);
    // As with a bad sign swap, stopping early does not keep the default application from being
    // set.
    EXPECT_EQ(applications.registry.getDefaultHandler(), &second);
}

TEST_F(SettingsLoader, LfOnlyFileReadsLikeCrLf)
{
    // The output is compared with this text byte for byte, so it has to be just what the writer
    // produces: the functions in the handler's order, including "No Action", and a blank after the
    // last number of a map line.
    const std::string crLf = header("1", "Viewer") + settingsText({"[APPLICATION]",
                                                                   "Viewer",
                                                                   "1 2 0 0 0 0 ",
                                                                   "1 4294967295 0 0 0 ",
                                                                   "[FUNCTION]",
                                                                   "No Action",
                                                                   "",
                                                                   "0",
                                                                   "1",
                                                                   "0",
                                                                   "0",
                                                                   "[FUNCTION]",
                                                                   "Page",
                                                                   "text",
                                                                   "5",
                                                                   "6",
                                                                   "2",
                                                                   "1",
                                                                   "[FUNCTION]",
                                                                   "Scroll",
                                                                   "",
                                                                   "8",
                                                                   "9",
                                                                   "1",
                                                                   "0",
                                                                   "[ENDAPPLICATION]"});
    std::string written[2];
    // The second entry is filled in below, once the LF version exists.
    const std::string* inputs[2] = {&crLf, nullptr};
    const std::string lfOnly = withLfOnly(crLf);
    inputs[1] = &lfOnly;
    for (int i = 0; i < 2; ++i) {
        // A new registry in each round, so that the second input cannot profit from values loaded
        // by the first.
        TestApplications fresh;
        fresh.add("Viewer", {"No Action", "Page", "Scroll"});
        writeBytes(folder / "in.pdk", *inputs[i]);
        loadSettingsFile(folder / "in.pdk", fresh.registry);
        ASSERT_NE(fresh.registry.getDefaultHandler(), nullptr);
        saveSettingsFile(folder / "out.pdk", fresh.registry);
        written[i] = readBytes(folder / "out.pdk");
    }
    EXPECT_EQ(written[0], crLf);
    // Line ends are not remembered: a file read with LF is written back with CR LF.
    EXPECT_EQ(written[1], crLf);
}

TEST_F(SettingsLoader, DefaultApplicationIsLookedUpByName)
{
    TestHandler& sheet = applications.add("Spreadsheet", {"No Action"});
    applications.add("", {"No Action"});
    struct Case {
        const char* line;
        CAppHandler* expected;
    };
    // "Spreadsheet 2000" contains the handler's name and "sheet" is contained in it; both find the
    // handler, as the exact name does. "__NONE__" finds none.
    for (const Case& c : {Case{"Spreadsheet", &sheet}, Case{"Spreadsheet 2000", &sheet}, Case{"sheet", &sheet},
                          Case{"__NONE__", nullptr}}) {
        // Cleared before each load, so a handler found here was set by this load and not by the
        // one before.
        applications.registry.setDefaultHandler(nullptr);
        load(header("1", c.line));
        EXPECT_EQ(applications.registry.getDefaultHandler(), c.expected) << c.line;
    }
}

TEST_F(SettingsLoader, DefaultApplicationThatIsNotInstalledClearsTheDefault)
{
    TestHandler& sheet = applications.add("Spreadsheet", {"No Action"});
    for (const char* line : {"__NONE__", "Calculator"}) {
        // Starts from a default that is set, the reverse of the test above: a name that matches no
        // handler must clear it, not leave it.
        applications.registry.setDefaultHandler(&sheet);
        load(header("1", line));
        EXPECT_EQ(applications.registry.getDefaultHandler(), nullptr) << line;
    }
}

TEST_F(SettingsLoader, AllowSwitchLineIsANumberAtTheStartOfTheLine)
{
    struct Case {
        const char* line;
        bool before;
        bool after;
    };
    // In "  -3 apples" the blanks are skipped, -3 counts as true because it is not 0, and the rest
    // is ignored. "x1" has no number at its start, so the flag keeps its value; it is tried from
    // true and from false to tell keeping from setting.
    for (const Case& c : {Case{"1", false, true}, Case{"0", true, false}, Case{"  -3 apples", false, true},
                          Case{"x1", true, true}, Case{"x1", false, false}, Case{"", true, true}}) {
        applications.registry.setAllowAppSwitch(c.before);
        load(header(c.line, "__NONE__"));
        EXPECT_EQ(applications.registry.getAllowAppSwitch(), c.after) << '"' << c.line << '"';
    }
}

TEST_F(SettingsLoader, FilesWithoutTheMarkChangeNothing)
{
    TestHandler& sheet = applications.add("Spreadsheet", {"No Action", "Zoom"});
    applications.registry.setDefaultHandler(&sheet);
    // Switch, default and axes here all differ from the state of the registry, so reading any of
    // them would fail one of the three checks in the loop.
    const std::string body =
        settingsText({"[Allow Application switch]", "1", "[Default Receiving Application ]", "__NONE__",
                      "[APPLICATION]", "Spreadsheet", "1 1 1 1 1 1 ", unassigned5, "[ENDAPPLICATION]"});
    // The first text has the mark with a small first letter, so case matters; the second begins
    // directly with the switch heading.
    for (const std::string& text : {settingsText({"planodeck app settings"}) + body, body, std::string()}) {
        load(text);
        EXPECT_FALSE(applications.registry.getAllowAppSwitch());
        EXPECT_EQ(applications.registry.getDefaultHandler(), &sheet);
        EXPECT_EQ(axesOf(sheet), (Map{-1, -1, -1, -1, -1, -1}));
    }
    // A path with no file and, below, a path that is a folder are both passed over quietly.
    loadSettingsFile(folder / "missing.pdk", applications.registry);
    loadSettingsFile(folder.path(), applications.registry);
    EXPECT_EQ(applications.registry.getDefaultHandler(), &sheet);

    // The same body is accepted here, which shows that the first line alone made the difference
    // above. The other words of the usual first line are not needed.
    load(settingsText({"My Planodeck file"}) + body);
    EXPECT_EQ(axesOf(sheet), (Map{1, 1, 1, 1, 1, 1})) << "the mark may stand anywhere in line 1";
}

}  // namespace
