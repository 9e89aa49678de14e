// The shipped plug-ins, loaded by the host from a plug-in directory, driving stand-in applications
// through the registry's routing: the application in front receives the motion.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/AppRegistry.h"
#include "desktop/Trace.h"
#include "desktop/apps/PostedMessageStandIns.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "pluginhost/PluginHost.h"
#include "tests/pluginhost/StartDirectory.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class PluginRoutingTest : public testing::Test {
protected:
    void SetUp() override
    {
        const fs::path built = fs::path(ORBIDESK_BINARY_DIR) / "plugins";
        // The libraries come from different build folders but are installed side by side in
        // "Plugins".
        for (const char* file : {"PsNudge.dll", "WebNudge.dll"})
            startDirectory.install(built / file, file);
        startDirectory.install(built / "outlook2000" / "outlook.dll", "outlook.dll");

        desktop::addPostedMessageStandIns(catalog);
        host.loadAll();
        registry.setAllowAppSwitch(true);
    }

    void TearDown() override
    {
        apps.clear();
        host.unloadAll();
        platform::resetDesktop();
    }

    // The reference stays valid when further applications are started: the vector holds owning
    // pointers, so growing it moves the pointers and not the objects.
    desktop::StandInApp& start(const std::string& name)
    {
        apps.push_back(catalog.create(name, "", trace));
        return *apps.back();
    }

    // Returns just the lines that these events added, so earlier traffic does not disturb a
    // comparison.
    Lines route(int times, int x, int y, int z)
    {
        const std::size_t mark = trace.lines().size();
        for (int event = 0; event < times; ++event) {
            registry.routeMotion(x, y, z, 0, 0, 0);
            platform::pumpMessages();
        }
        return trace.linesSince(mark);
    }

    StartDirectory startDirectory;
    AppRegistry registry;
    PluginHost host{registry};
    desktop::Trace trace;
    desktop::StandInCatalog catalog;
    std::vector<std::unique_ptr<desktop::StandInApp>> apps;
};

TEST_F(PluginRoutingTest, TheApplicationInFrontReceivesItsPluginsKeystrokes)
{
    // The fixture registers no built-in handler, so the three installed libraries account for the
    // whole count.
    ASSERT_EQ(registry.handlerCount(), 3u);
    CAppHandler* ghostview = registry.findHandlerByName("Ghostview");
    CAppHandler* explorer = registry.findHandlerByName("Internet Explorer 5.0");
    ASSERT_NE(ghostview, nullptr);
    ASSERT_NE(explorer, nullptr);
    // Axis 1 is Y, the second value of routeMotion. Both plug-ins get a function on it, so the
    // window in front alone decides which one acts.
    ghostview->assignAxisByName(1, "weak up/ down", nullptr);
    explorer->assignAxisByName(1, "Browse", nullptr);

    desktop::StandInApp& gsview = start("gsview");
    desktop::StandInApp& browser = start("ie5");
    gsview.bringToFront();
    // Rate 10: the tenth event presses the key; the Y value is negative, so the key goes up.
    EXPECT_EQ(route(10, 0, -300, 0),
              (Lines{"post gsview gsview_img_class \"GSview\" WM_KEYDOWN wParam=38 lParam=0x01480001",
                     "post gsview gsview_img_class \"GSview\" WM_KEYUP wParam=38 lParam=0xC1480001"}));
    // Below the function's threshold of 250 nothing happens.
    EXPECT_EQ(route(10, 0, -249, 0), Lines{});

    browser.bringToFront();
    // Five events of 260 give one key press, traced for ie5 alone although the other plug-in has
    // the same axis assigned.
    EXPECT_EQ(route(5, 0, 260, 0),
              (Lines{"post ie5 Internet Explorer_Server \"\" WM_KEYDOWN wParam=33 lParam=0x01490001",
                     "post ie5 Internet Explorer_Server \"\" WM_KEYUP wParam=33 lParam=0xC1490001"}));
}

// The count rises to 1 with outlook2000 in front, since its plug-in is installed. It stays at 1
// once acrobat is brought forward, because no loaded plug-in claims that window.
TEST_F(PluginRoutingTest, TheFocusPollAsksForEventsOnlyWhileAPluginApplicationIsInFront)
{
    int requests = 0;
    const auto countRequest = [&] { ++requests; };
    start("outlook2000").bringToFront();
    registry.focusPoll(countRequest);
    EXPECT_EQ(requests, 1);

    start("acrobat").bringToFront();  // no plug-in for it in this directory
    registry.focusPoll(countRequest);
    EXPECT_EQ(requests, 1);
}

}
