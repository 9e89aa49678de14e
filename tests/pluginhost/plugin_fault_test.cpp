// A plug-in whose functions fault, loaded by the real host and driven through the registry's routing:
// each fault is recovered as a failed call, the remaining axes and later events are served, and the
// same fault outside the dispatch still ends the process.

#include "platform/window/Window.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/AppRegistry.h"
#include "platform/com/Apartment.h"
#include "pluginhost/PluginHost.h"
#include "tests/pluginhost/StartDirectory.h"

namespace {

namespace fs = std::filesystem;

class CountingRecovery : public AutomationRecovery {
public:
    void releaseAll() override { ++calls; }
    int calls = 0;
};

struct FaultCase {
    const char* functionName;
    friend void PrintTo(const FaultCase& each, std::ostream* out) { *out << each.functionName; }
};

class PluginFault : public testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override
    {
        startDirectory.install(fs::path(TEST_PLUGIN_DIRECTORY) / "faulting.dll", "faulting.dll");
        CoInitialize(nullptr);  // what start-up does on the user-interface thread

        host.loadAll();
        ASSERT_EQ(host.getPlugins().size(), 1u);
        plugin = host.getPlugins().front().get();
        registry.setCurrentHandler(plugin);
        // X runs the faulting function, Y the healthy one (threshold 0: it fires on every event).
        plugin->assignAxisByName(0, GetParam().functionName, nullptr);
        plugin->assignAxisByName(1, "Count", nullptr);
        ASSERT_STREQ(plugin->functions[plugin->axisMap[0]].name, GetParam().functionName);
        countedCalls = reinterpret_cast<int (*)()>(plugin->library.symbol("testCountedCalls"));
        ASSERT_NE(countedCalls, nullptr);
    }

    void TearDown() override
    {
        host.unloadAll();
        platform::resetDesktop();
    }

    StartDirectory startDirectory;
    AppRegistry registry;
    CountingRecovery recovery;
    PluginHost host{registry, &recovery};
    CPluginApp* plugin = nullptr;
    int (*countedCalls)() = nullptr;
};

TEST_P(PluginFault, IsRecoveredAndRoutingGoesOn)
{
    for (int event = 1; event <= 3; ++event) {
        registry.routeMotion(400, 0, 0, 0, 0, 0);
        EXPECT_EQ(recovery.calls, event) << "each fault is recovered";
        EXPECT_EQ(countedCalls(), event) << "the next axis of the same event is served";
    }
    EXPECT_EQ(platform::comInitializationDepth(), 1) << "start-up's initialisation stays balanced";

    // A plain event on the healthy axis alone goes through untouched.
    plugin->axisMap[0] = -1;
    registry.routeMotion(0, 400, 0, 0, 0, 0);
    EXPECT_EQ(countedCalls(), 4);
    EXPECT_EQ(recovery.calls, 3);
}

TEST_P(PluginFault, OutsideTheDispatchTheSameEntryEndsTheProcess)
{
    registry.routeMotion(400, 0, 0, 0, 0, 0);
    ASSERT_EQ(recovery.calls, 1) << "the dispatch recovered first";

    const auto entry = plugin->functions[plugin->axisMap[0]].pluginHandler;
    EXPECT_DEATH(entry(400), "");
}

INSTANTIATE_TEST_SUITE_P(Faults, PluginFault,
                         testing::Values(FaultCase{"Null Dereference"}, FaultCase{"Divide By Zero"},
                                         FaultCase{"Bus Error"}),
                         [](const auto& info) {
                             std::string name = info.param.functionName;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
