/*
 * Checks how a handler keeps its list of functions and connects axes and buttons to them. The maps
 * hold indexes into that list, with -1 for nothing assigned. Assignments by index or by name fill
 * the maps and may replace a function's text, and selectFunctions then turns six axis values into
 * six function indexes by comparing each value with the threshold of the mapped function. The
 * assignment cases share one parameterised test that compares both maps and all texts, so an
 * unwanted side effect shows up as well.
 */
#include "core/CAppHandler.h"
#include "tests/core/CallLog.h"
#include "tests/core/TestHandler.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace coretest;

// "No Action", "Zoom active Window", "Scroll", "Zoom selection": two names share "Zoom".
class ZoomHandler : public TestHandler {
public:
    // The positions matter to the tests below: 0 is "No Action", 1 "Zoom active Window", 2
    // "Scroll" and 3 "Zoom selection".
    ZoomHandler()
    {
        for (const char* functionName : {"No Action", "Zoom active Window", "Scroll", "Zoom selection"})
            addFunction(makeFunction(functionName, nullptr));
    }
};

// Copies a plain array into a vector, so that a whole map can be compared and printed in one
// expectation.
std::vector<std::int32_t> mapOf(const std::int32_t* map, int count)
{
    return std::vector<std::int32_t>(map, map + count);
}

TEST(AppHandler, NewHandlerHasNoNameNoFunctionsAndNothingAssigned)
{
    // The null name passed here is ignored by setName, which leaves the name empty.
    const TestHandler handler(nullptr);
    EXPECT_STREQ(handler.getName(), "");
    EXPECT_EQ(handler.functionCount(), 0u);
    EXPECT_EQ(mapOf(handler.axisMap, 6), std::vector<std::int32_t>(6, -1));
    EXPECT_EQ(mapOf(handler.buttonMap, 5), std::vector<std::int32_t>(5, -1));
    EXPECT_EQ(handler.getFunction(0), nullptr);
}

TEST(AppHandler, SetNameCutsToFitAndNullLeavesIt)
{
    TestHandler handler("Microsoft Excel");
    handler.setName(nullptr);
    EXPECT_STREQ(handler.getName(), "Microsoft Excel");
    handler.setName(std::string(400, 'x').c_str());
    EXPECT_EQ(std::string(handler.getName()), std::string(254, 'x'));
}

TEST(AppHandler, AddFunctionAppendsACopyInOrder)
{
    TestHandler handler;
    AppFunction function = makeFunction("First", nullptr);
    handler.addFunction(function);
    // Renaming the local record after adding it shows that the handler stored a copy: entry 0 must
    // still be called "First".
    function.setName("Second");
    handler.addFunction(function);

    ASSERT_EQ(handler.functionCount(), 2u);
    EXPECT_STREQ(handler.getFunction(0)->name, "First");
    EXPECT_STREQ(handler.getFunction(1)->name, "Second");
    EXPECT_EQ(handler.getFunction(2), nullptr);
    // The largest unsigned value is what -1 turns into, so an unassigned map entry used as an
    // index also yields null.
    EXPECT_EQ(handler.getFunction(0xFFFFFFFFu), nullptr);
}

TEST(AppHandler, AddedFunctionsKnowTheirHandlerAndTheOriginalStaysUnowned)
{
    TestHandler first("First");
    TestHandler second("Second");
    AppFunction function = makeFunction("Shared", nullptr);
    first.addFunction(function);
    second.addFunction(function);

    // addFunction sets the owner in the stored copy. One record can therefore be added to several
    // handlers, each copy pointing back to its own.
    EXPECT_EQ(first.getFunction(0)->owner, &first);
    EXPECT_EQ(second.getFunction(0)->owner, &second);
    EXPECT_EQ(function.owner, nullptr);
}

TEST(AppHandler, FindFunctionByNameIsACaseSensitiveSubstringSearch)
{
    ZoomHandler handler;
    struct Case {
        const char* text;
        const char* found;
    };
    // The given text must occur inside the function's name, not the other way round, so a text
    // longer than the name finds nothing. "Zoom" fits entries 1 and 3 and the earlier one wins. An
    // empty text occurs in any name and so finds entry 0.
    const Case cases[] = {
        {"Zoom", "Zoom active Window"},
        {"selection", "Zoom selection"},
        {"", "No Action"},
        {"zoom", nullptr},
        {"Zoom active Window and more", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& each : cases) {
        const AppFunction* function = handler.findFunctionByName(each.text);
        const char* text = each.text != nullptr ? each.text : "(null)";
        if (each.found == nullptr) {
            EXPECT_EQ(function, nullptr) << text;
        } else {
            ASSERT_NE(function, nullptr) << text;
            EXPECT_STREQ(function->name, each.found) << text;
        }
    }
    // An empty text needs at least one function to match, so a handler without functions returns
    // null.
    EXPECT_EQ(TestHandler().findFunctionByName(""), nullptr);
}

// One assignment and what it must leave in the maps and texts.
struct AssignmentCase {
    const char* label;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*assign)(CAppHandler&);
    std::vector<std::int32_t> axisMap;
    std::vector<std::int32_t> buttonMap;
    std::vector<std::string> texts;
    // Found by GoogleTest through argument-dependent lookup, so that a failure names the case
    // instead of dumping the bytes of the structure.
    friend void PrintTo(const AssignmentCase& each, std::ostream* out) { *out << each.label; }
};

class AppHandlerAssignment : public ::testing::TestWithParam<AssignmentCase> {};

TEST_P(AppHandlerAssignment, ChangesOnlyWhatItShould)
{
    const AssignmentCase& each = GetParam();
    ZoomHandler handler;
    // Each function gets a text of its own first, so the comparison tells a replaced text from a
    // kept one and shows which function was changed.
    for (unsigned index = 0; index < handler.functionCount(); ++index)
        handler.getFunction(index)->setText(("old " + std::to_string(index)).c_str());

    each.assign(handler);

    EXPECT_EQ(mapOf(handler.axisMap, 6), each.axisMap);
    EXPECT_EQ(mapOf(handler.buttonMap, 5), each.buttonMap);
    std::vector<std::string> texts;
    for (const AppFunction& function : handler.functions)
        texts.emplace_back(function.text);
    EXPECT_EQ(texts, each.texts);
}

const std::vector<std::int32_t> noAxes(6, -1);
const std::vector<std::int32_t> noButtons(5, -1);
const std::vector<std::string> oldTexts{"old 0", "old 1", "old 2", "old 3"};

// The first argument of an assignment is the axis or button, the second the function's index or
// name. Axes run from 0 to 5 and buttons from 0 to 4, and an index is valid below the function
// count of 4. An invalid assignment must leave the text alone too. Names are compared as a whole
// without regard to case, unlike the case-sensitive substring search of findFunctionByName. A null
// text changes the map only.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppHandlerAssignment,
    ::testing::Values(
        AssignmentCase{"button5ByIndexIsIgnored", [](CAppHandler& h) { h.assignButtonByIndex(5, 1, "new"); }, noAxes,
                       noButtons, oldTexts},
        AssignmentCase{"button4ByIndexSetsLastEntry",
                       [](CAppHandler& h) { h.assignButtonByIndex(4, 1, nullptr); },
                       noAxes,
                       {-1, -1, -1, -1, 1},
                       oldTexts},
        AssignmentCase{"axisIndexEqualToCountIsIgnoredWithItsText",
                       [](CAppHandler& h) { h.assignAxisByIndex(2, 4, "new"); }, noAxes, noButtons, oldTexts},
        AssignmentCase{"axisByIndexReplacesTextWhenGiven",
                       [](CAppHandler& h) { h.assignAxisByIndex(2, 3, "new"); },
                       {-1, -1, 3, -1, -1, -1},
                       noButtons,
                       {"old 0", "old 1", "old 2", "new"}},
        AssignmentCase{"axisBeyondTheSixIsIgnored",
                       [](CAppHandler& h) {
                           // Six is the first axis outside the map. Both ways of assigning have to
                           // refuse it.
                           h.assignAxisByIndex(6, 1, "new");
                           h.assignAxisByName(6, "Scroll", "new");
                       },
                       noAxes, noButtons, oldTexts},
        AssignmentCase{"byNameIgnoresLetterCase",
                       [](CAppHandler& h) { h.assignAxisByName(0, "zoom active window", "new"); },
                       {1, -1, -1, -1, -1, -1},
                       noButtons,
                       {"old 0", "new", "old 2", "old 3"}},
        AssignmentCase{"byNameComparesWholeNames", [](CAppHandler& h) { h.assignAxisByName(0, "Zoom", "new"); }, noAxes,
                       noButtons, oldTexts},
        AssignmentCase{"byNameWithNullTextKeepsText",
                       [](CAppHandler& h) { h.assignButtonByName(0, "SCROLL", nullptr); },
                       noAxes,
                       {2, -1, -1, -1, -1},
                       oldTexts},
        AssignmentCase{"byNameNullNameIsIgnored", [](CAppHandler& h) { h.assignButtonByName(0, nullptr, "new"); },
                       noAxes, noButtons, oldTexts},
        AssignmentCase{"byNameOnButton5IsIgnored", [](CAppHandler& h) { h.assignButtonByName(5, "Scroll", "new"); },
                       noAxes, noButtons, oldTexts},
        AssignmentCase{"byNameTakesTheFirstOfEqualNames",
                       [](CAppHandler& h) {
                           // The added function lands at index 4 and also equals "Scroll" when
                           // case is ignored, yet index 2 is assigned because it comes first. The
                           // new function was added after the texts were set, so its text stays
                           // empty.
                           h.addFunction(makeFunction("scroll", nullptr));
                           h.assignAxisByName(5, "Scroll", "new");
                       },
                       {-1, -1, -1, -1, -1, 2},
                       noButtons,
                       {"old 0", "old 1", "new", "old 3", ""}}),
    [](const ::testing::TestParamInfo<AssignmentCase>& info) { return std::string(info.param.label); });

TEST(AppHandler, AssignmentsOnAnEmptyFunctionListChangeNothing)
{
    TestHandler handler;
    handler.assignAxisByIndex(0, 0, "text");
    // The empty name matters here, since a substring search would accept it. With no functions
    // there is nothing to assign.
    handler.assignAxisByName(1, "", "text");
    handler.assignButtonByIndex(0, 0, "text");
    handler.assignButtonByName(1, "", "text");
    EXPECT_EQ(mapOf(handler.axisMap, 6), noAxes);
    EXPECT_EQ(mapOf(handler.buttonMap, 5), noButtons);
}

TEST(AppHandler, ResetRatesRestartsEveryCount)
{
    ZoomHandler handler;
    for (AppFunction& function : handler.functions) {
        // A reload of 3 differs from the initial value of 1, so the expected count of 3 can only
        // come from the reload value.
        function.rate.setReload(3);
        function.rate.setCurrent(0);
    }
    handler.resetRates();
    for (const AppFunction& function : handler.functions)
        EXPECT_EQ(function.rate.current, 3u) << function.name;
}

TEST(AppHandler, SelectFunctionsAppliesEachAxisThresholdToThatAxisOnly)
{
    TestHandler handler;
    handler.addFunction(makeFunction("No Action", nullptr));
    handler.addFunction(makeFunction("Fine", nullptr, 0));
    handler.addFunction(makeFunction("Coarse", nullptr, 100));
    handler.addFunction(makeFunction("Never", nullptr, 8388608));
    // Axes 1 and 2 share function 2. Entry 7 lies beyond the four functions and entry -1 means
    // unassigned, so axes 3 and 5 select nothing whatever their values are.
    const std::int32_t map[6] = {1, 2, 2, 7, 3, -1};
    std::copy(std::begin(map), std::end(map), handler.axisMap);

    struct Case {
        std::array<std::int32_t, 6> values;
        std::array<std::int32_t, 6> selection;
    };
    // A function is selected when the magnitude of its axis value reaches the threshold: 100 and
    // -100 select "Coarse", 99 and -99 do not. Threshold 0 is met even by a value of 0. INT32_MIN
    // has no positive counterpart in 32 bits but must still count as a large motion. "Never" needs
    // 8388608, so 8388607 falls one short.
    const Case cases[] = {
        {{0, 100, -100, 500, 500, 500}, {1, 2, 2, -1, -1, -1}},
        {{0, 99, -99, 0, 0, 0}, {1, -1, -1, -1, -1, -1}},
        {{0, INT32_MIN, 0, 0, 8388607, 0}, {1, 2, -1, -1, -1, -1}},
        {{8388607, 8388607, 8388607, 8388607, 8388607, 8388607}, {1, 2, 2, -1, -1, -1}},
        {{0, 0, 0, 0, 8388608, 0}, {1, -1, -1, -1, 3, -1}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(handler.selectFunctions(each.values), each.selection) << each.values[1] << " " << each.values[4];
}

}
