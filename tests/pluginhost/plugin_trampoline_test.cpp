/*
 * Checks how calls pass from the host's functions into a loaded plug-in: which calls enter it, and
 * with what value. The tests drive the trampoline either through processMotion on an assigned axis
 * or by calling it with a function record, then read back the list of calls that the plug-in
 * itself has recorded.
 */
#include "pluginhost/CPluginApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppRegistry.h"
#include "pluginhost/PluginHost.h"

namespace {

// Entries count from 0 inside the plug-in, while the host's index 0 is "No Action"; host function
// 1 is therefore recorded as entry 0.
struct RecordedCall {
    int entry;
    std::int32_t value;
    bool operator==(const RecordedCall&) const = default;
};
using Calls = std::vector<RecordedCall>;

// The recorder test plug-in, loaded from the build tree: function 1 has rate 10 and threshold 40,
// function 2 rate 0 and threshold 0.
class PluginTrampolineTest : public testing::Test {
protected:
    void SetUp() override
    {
        plugin = host.loadPlugin((std::string(TEST_PLUGIN_DIRECTORY) + "/recorder.dll").c_str());
        ASSERT_NE(plugin, nullptr);
        recordedCalls =
            reinterpret_cast<int (*)(std::int32_t*, int*, int)>(plugin->library.symbol("testRecordedCalls"));
        ASSERT_NE(recordedCalls, nullptr);
    }

    Calls calls() const
    {
        std::int32_t values[64];
        int entries[64];
        const int count = recordedCalls(values, entries, 64);
        Calls result;
        // The second bound keeps the loop within the arrays should the reported count exceed 64.
        for (int i = 0; i < count && i < 64; ++i)
            result.push_back({entries[i], values[i]});
        return result;
    }

    AppRegistry registry;
    PluginHost host{registry};
    CPluginApp* plugin = nullptr;
    int (*recordedCalls)(std::int32_t*, int*, int) = nullptr;
};

TEST_F(PluginTrampolineTest, DefaultRateTenEntersThePluginOnEveryTenthCall)
{
    // The arguments are axis, then function. A motion of -400 passes the threshold of 40, so only
    // the rate holds calls back.
    plugin->assignAxisByIndex(1, 1, nullptr);
    std::vector<int> enteringCalls;
    for (int call = 1; call <= 30; ++call) {
        const std::size_t before = calls().size();
        plugin->processMotion(0, -400, 0, 0, 0, 0);
        if (calls().size() != before)
            enteringCalls.push_back(call);
    }
    EXPECT_EQ(enteringCalls, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(calls(), (Calls{{0, -400}, {0, -400}, {0, -400}}));
}

TEST_F(PluginTrampolineTest, RateZeroEntersOnEveryCallAndResetRatesRestartsTheCount)
{
    plugin->assignAxisByIndex(5, 2, nullptr);
    plugin->processMotion(0, 0, 0, 0, 0, 3);
    plugin->processMotion(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(calls(), (Calls{{1, 3}, {1, 0}}));

    AppFunction& rateTen = plugin->functions[1];
    // Nine calls leave the counter one short of entering. After the reset the next call is the
    // first of a new ten, so the record stays at the two earlier calls.
    for (int call = 0; call < 9; ++call)
        pluginTrampoline(&rateTen);
    plugin->resetRates();
    pluginTrampoline(&rateTen);
    EXPECT_EQ(calls().size(), 2u);
}

// Converting -12.9 gives -12, where rounding down would give -13. The 500 on axis 0 would show up
// if the trampoline read an axis other than the one named in the record.
TEST_F(PluginTrampolineTest, TheAxisValueReachesThePluginTruncatedTowardZero)
{
    struct Case {
        float motion;
        std::int32_t expected;
    };
    const Case cases[] = {{-37.0f, -37}, {12.9f, 12}, {-12.9f, -12}, {1023.0f, 1023}, {0.0f, 0}};
    AppFunction& everyCall = plugin->functions[2];
    Calls expected;
    for (const Case& test : cases) {
        everyCall.axis = 3;
        everyCall.motion[3] = test.motion;
        everyCall.motion[0] = 500.0f;  // another axis, not the triggering one
        pluginTrampoline(&everyCall);
        expected.push_back({1, test.expected});
    }
    EXPECT_EQ(calls(), expected);
}

TEST_F(PluginTrampolineTest, NoActionNeverEntersThePluginAndANullEntryStillReloads)
{
    plugin->assignAxisByIndex(0, 0, nullptr);
    plugin->processMotion(900, 0, 0, 0, 0, 0);
    EXPECT_TRUE(calls().empty());

    // Works on a copy, so clearing the entry leaves the loaded plug-in's function intact.
    AppFunction orphan = plugin->functions[1];
    orphan.pluginHandler = nullptr;
    // With the counter at 1 this very call is due. It has nothing to enter, yet the counter must
    // go back to 3.
    orphan.rate.setCurrent(1);
    orphan.rate.setReload(3);
    pluginTrampoline(&orphan);
    EXPECT_EQ(orphan.rate.current, 3u);
    EXPECT_TRUE(calls().empty());
}

}
