/*
 * Checks the record that describes one function of an application: its initial values, the cutting
 * of its texts and the ownership of its automation references. The reference tests put
 * LoggedReference objects into a record and read from the log when each was released and deleted.
 * Together they show that cleanup happens only through an explicit releaseReferences call.
 */
#include "core/AppFunction.h"
#include "tests/core/CallLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace coretest;

class AppFunctionReferences : public ::testing::Test {
protected:
    void SetUp() override { activeLog = &log; }
    void TearDown() override { activeLog = nullptr; }
    CallLog log;
};

TEST(AppFunction, FreshRecordIsEmptyAndActsOnFirstCall)
{
    const AppFunction function;
    EXPECT_EQ(function.axis, 0u);
    EXPECT_FALSE(function.swapSign);
    EXPECT_TRUE(function.automationRefs.empty());
    EXPECT_EQ(function.threshold, 0u);
    EXPECT_EQ(std::string(function.name, sizeof function.name), std::string(sizeof function.name, '\0'));
    EXPECT_EQ(std::string(function.text, sizeof function.text), std::string(sizeof function.text, '\0'));
    for (float value : function.motion)
        EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(function.rate.current, 1u);
    EXPECT_EQ(function.rate.reload, 1u);
    EXPECT_EQ(function.handler, nullptr);
    EXPECT_EQ(function.pluginHandler, nullptr);
}

TEST(AppFunction, TextsAreCutToFitAndTerminatedAndNullLeavesThem)
{
    AppFunction function;
    // 100 characters are cut to 63 for the name and 300 to 254 for the text.
    function.setName(std::string(100, 'n').c_str());
    function.setText(std::string(300, 't').c_str());
    EXPECT_EQ(std::string(function.name), std::string(63, 'n'));
    EXPECT_EQ(std::string(function.text), std::string(254, 't'));

    function.setName("Zoom");
    function.setName(nullptr);
    function.setText(nullptr);
    EXPECT_STREQ(function.name, "Zoom");
    EXPECT_EQ(std::string(function.text), std::string(254, 't'));
}

TEST_F(AppFunctionReferences, ReleaseReferencesReleasesThenDeletesEachInOrderSkippingNulls)
{
    AppFunction function;
    // The record takes over these raw pointers, and releaseReferences deletes them. The null in
    // the middle must be passed over without ending the loop.
    function.automationRefs = {new LoggedReference("a"), nullptr, new LoggedReference("b")};

    function.releaseReferences();

    EXPECT_EQ(log.events, (std::vector<std::string>{"release a com 0", "delete a", "release b com 0", "delete b"}));
    EXPECT_TRUE(function.automationRefs.empty());
    // The list is empty by now, so a second call adds nothing to the four events.
    function.releaseReferences();
    EXPECT_EQ(log.events.size(), 4u);
}

TEST_F(AppFunctionReferences, CopyingSharesReferencesAndDestroyingACopyReleasesNothing)
{
    AppFunction original;
    original.automationRefs.push_back(new LoggedReference("a"));
    {
        // The copy holds the same pointers, not new objects. Only one of the records sharing them
        // may call releaseReferences, or the objects would be deleted twice.
        const AppFunction copy = original;
        EXPECT_EQ(copy.automationRefs, original.automationRefs);
    }
    EXPECT_TRUE(log.events.empty());
    original.releaseReferences();
    EXPECT_EQ(log.events, (std::vector<std::string>{"release a com 0", "delete a"}));
}

}
