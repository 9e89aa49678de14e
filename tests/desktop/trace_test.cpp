/*
 * Pins down how a trace stores lines, passes them to subscribers and answers questions about a
 * position in its history. Each written line is counted, stored and given to the current
 * subscribers. A capacity limits what is kept but not what is counted or delivered, so marks taken
 * from the count stay valid after lines are dropped or cleared.
 */
#include "desktop/Trace.h"

#include <gtest/gtest.h>

namespace {

using desktop::Trace;
using Lines = std::vector<std::string>;

TEST(Trace, KeepsLinesInOrderAndHandsEachToSubscribersAsWritten)
{
    Trace trace;
    Lines first;
    Lines second;
    trace.write("before");
    trace.subscribe([&](const std::string& line) { first.push_back(line); });
    trace.subscribe([&](const std::string& line) { second.push_back("2:" + line); });
    trace.write("one");
    trace.write("two");

    EXPECT_EQ(trace.lines(), (Lines{"before", "one", "two"}));
    EXPECT_EQ(first, (Lines{"one", "two"}));
    EXPECT_EQ(second, (Lines{"2:one", "2:two"}));
}

TEST(Trace, SubscriberWritingALineSeesItAfterTheOneItWasGiven)
{
    Trace trace;
    Lines seen;
    trace.subscribe([&](const std::string& line) {
        seen.push_back(line);
        // The condition stops the nested write from triggering itself. "post" must be stored
        // before subscribers are called, or "reaction" would come first in the trace.
        if (line == "post")
            trace.write("reaction");
    });
    trace.write("post");

    EXPECT_EQ(trace.lines(), (Lines{"post", "reaction"}));
    EXPECT_EQ(seen, (Lines{"post", "reaction"}));
}

TEST(Trace, LinesSinceACountAndClear)
{
    Trace trace;
    trace.write("a");
    const std::uint64_t mark = trace.written();
    trace.write("b");
    trace.write("c");

    EXPECT_EQ(trace.linesSince(mark), (Lines{"b", "c"}));
    // A mark beyond the count gives no lines and is not an error.
    EXPECT_EQ(trace.linesSince(99), Lines{});
    trace.clear();
    EXPECT_TRUE(trace.lines().empty());
}

TEST(Trace, KeepsTheMostRecentLinesAndCountsEveryOne)
{
    Trace trace(3);
    Lines seen;
    trace.subscribe([&](const std::string& line) { seen.push_back(line); });
    for (const char* line : {"a", "b", "c", "d", "e"})
        trace.write(line);

    EXPECT_EQ(trace.lines(), (Lines{"c", "d", "e"}));
    EXPECT_EQ(trace.written(), 5u);
    EXPECT_EQ(seen.size(), 5u) << "subscribers see every line, kept or not";
    // Marks count every line written: lines that went before a mark stay out, dropped ones are gone.
    EXPECT_EQ(trace.linesSince(3), (Lines{"d", "e"}));
    // With five written and room for three, "a" and "b" are gone, so mark 0 gives what is left,
    // while mark 3 also skips "c".
    EXPECT_EQ(trace.linesSince(0), (Lines{"c", "d", "e"}));
    EXPECT_EQ(trace.linesSince(5), Lines{});
    trace.clear();
    trace.write("f");
    // Clearing does not restart the count: "f" is the sixth line, so mark 5 still finds it.
    EXPECT_EQ(trace.linesSince(5), Lines{"f"});
}

}
