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
    const std::size_t mark = trace.lines().size();
    trace.write("b");
    trace.write("c");

    EXPECT_EQ(trace.linesSince(mark), (Lines{"b", "c"}));
    EXPECT_EQ(trace.linesSince(99), Lines{});
    trace.clear();
    EXPECT_TRUE(trace.lines().empty());
}

}
