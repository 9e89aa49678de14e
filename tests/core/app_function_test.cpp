#include "core/AppFunction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the order of releases and deletions so tests see exactly what happened to each reference.
struct ReferenceLog {
    std::vector<std::string> events;
};

class LoggedReference : public HeldReference {
public:
    LoggedReference(ReferenceLog& log, std::string label) : log(log), label(std::move(label)) {}
    ~LoggedReference() override { log.events.push_back("delete " + label); }
    void release() override { log.events.push_back("release " + label); }

private:
    ReferenceLog& log;
    std::string label;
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

TEST(AppFunction, ReleaseReferencesReleasesThenDeletesEachInOrderSkippingNulls)
{
    ReferenceLog log;
    AppFunction function;
    function.automationRefs = { new LoggedReference(log, "a"), nullptr, new LoggedReference(log, "b") };

    function.releaseReferences();

    EXPECT_EQ(log.events, (std::vector<std::string> { "release a", "delete a", "release b", "delete b" }));
    EXPECT_TRUE(function.automationRefs.empty());
    function.releaseReferences();
    EXPECT_EQ(log.events.size(), 4u);
}

TEST(AppFunction, CopyingSharesReferencesAndDestroyingACopyReleasesNothing)
{
    ReferenceLog log;
    AppFunction original;
    original.automationRefs.push_back(new LoggedReference(log, "a"));
    {
        const AppFunction copy = original;
        EXPECT_EQ(copy.automationRefs, original.automationRefs);
    }
    EXPECT_TRUE(log.events.empty());
    original.releaseReferences();
    EXPECT_EQ(log.events, (std::vector<std::string> { "release a", "delete a" }));
}

}
