// A plug-in whose match faults or throws, loaded by the real host and asked by the registry's routing and
// focus poll: the failure costs that one answer, the plug-in is not asked again, the event still reaches
// the default handler, and the user is told once, from the message loop.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/AppRegistry.h"
#include "platform/dialog/MessageBox.h"
#include "platform/input/UserInput.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "pluginhost/PluginHost.h"
#include "tests/pluginhost/StartDirectory.h"

namespace {

namespace fs = std::filesystem;

// The default receiving application: counts the events it receives.
class CountingHandler : public CAppHandler {
public:
    // Registers before the host loads anything, so this handler precedes the plug-in in the
    // registry.
    explicit CountingHandler(AppRegistry& registry)
    {
        setName("Default Application");
        registry.registerHandler(this);
    }
    void initialize() override {}
    bool match(HWND) override { return false; }
    void processMotion(int, int, int, int, int, int) override { ++events; }
    int events = 0;
};

struct MatchFaultCase {
    const char* file;
    const char* applicationName;
    // GoogleTest finds this function through the type and uses it to show the file name in its
    // output; without it the case would be printed as raw bytes.
    friend void PrintTo(const MatchFaultCase& each, std::ostream* out) { *out << each.file; }
};

// Each case loads one failing library and puts a visible window in front, so that routing has a
// window to ask the plug-in about. The plug-in's own counter tells how often it was really
// entered.
class PluginMatchFault : public testing::TestWithParam<MatchFaultCase> {
protected:
    void SetUp() override
    {
        platform::resetDesktop();
        startDirectory.install(fs::path(TEST_PLUGIN_DIRECTORY) / GetParam().file, GetParam().file);
        host.loadAll();
        ASSERT_EQ(host.getPlugins().size(), 1u);
        plugin = host.getPlugins().front().get();
        matchCalls = reinterpret_cast<int (*)()>(plugin->library.symbol("testMatchCalls"));
        ASSERT_NE(matchCalls, nullptr);
        registry.setAllowAppSwitch(true);
        // Gives events a receiver when no plug-in claims the window in front. Counting them here
        // shows that a failed match does not lose the event.
        registry.setDefaultHandler(&defaultHandler);

        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = "PluginMatchFaultWindow";
        RegisterClassA(&windowClass);
        front = CreateWindowExA(0, "PluginMatchFaultWindow", "Some Application", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                100, 100, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(front);
    }

    void TearDown() override
    {
        host.unloadAll();
        platform::resetDesktop();
    }

    // Lets the message loop run, answering whatever box it shows.
    void pumpAnsweringBoxes()
    {
        // The answer has to be scheduled before the pump starts: a message box blocks inside the
        // loop until it is answered, so a call placed after the pump would come too late.
        platform::user::schedule([] { platform::user::answerMessageBox(IDOK); });
        platform::pumpMessages();
    }

    // Selects by caption, so other boxes in the log do not count as fault notices.
    std::vector<platform::MessageBoxRecord> noticesShown() const
    {
        std::vector<platform::MessageBoxRecord> notices;
        for (const platform::MessageBoxRecord& box : platform::messageBoxLog())
            if (box.caption == PluginFaultNotice::caption)
                notices.push_back(box);
        return notices;
    }

    // The registry is declared ahead of the default handler and the host because both are
    // constructed with it.
    StartDirectory startDirectory;
    AppRegistry registry;
    CountingHandler defaultHandler{registry};
    PluginHost host{registry};
    CPluginApp* plugin = nullptr;
    int (*matchCalls)() = nullptr;
    HWND front = nullptr;
};

// First lets the match fail once and shows the notice, then keeps asking along three paths to
// prove that the plug-in stays switched off.
TEST_P(PluginMatchFault, ThePluginIsSwitchedOffAndTheUserToldOnce)
{
    // This one event enters the plug-in's match, which fails. The fault is remembered, the default
    // handler gets the event, and the notice waits for the message loop.
    registry.routeMotion(0, 400, 0, 0, 0, 0);
    EXPECT_EQ(matchCalls(), 1);
    EXPECT_TRUE(plugin->matchFailed());
    EXPECT_EQ(defaultHandler.events, 1) << "the event goes on to the default application";
    EXPECT_TRUE(noticesShown().empty()) << "no box inside the routing";

    pumpAnsweringBoxes();
    const auto notices = noticesShown();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, PluginFaultNotice::text(GetParam().applicationName));
    // The notice has no owner window, so it does not attach itself to the application in front.
    EXPECT_EQ(notices[0].owner, nullptr);

    int focusRequests = 0;
    // Each round asks through routing, through the focus poll and directly. The default handler
    // ends at 1 + 3 = 4 events, while the plug-in's count stays at 1 and the poll requests
    // nothing.
    for (int tick = 0; tick < 3; ++tick) {
        registry.routeMotion(0, 400, 0, 0, 0, 0);
        registry.focusPoll([&focusRequests] { ++focusRequests; });
        EXPECT_FALSE(plugin->match(front));
        // A second notice would find nobody to answer it and stop the test.
        platform::pumpMessages();
    }
    EXPECT_EQ(matchCalls(), 1) << "the plug-in's match is not asked again";
    EXPECT_EQ(focusRequests, 0);
    EXPECT_EQ(defaultHandler.events, 4);
    EXPECT_EQ(noticesShown().size(), 1u) << "told once";
}

// Test names may hold only letters, digits and underscores. The first 12 characters are
// "match_faults" or "match_throws", which cuts off the ".dll".
INSTANTIATE_TEST_SUITE_P(Failures, PluginMatchFault,
                         testing::Values(MatchFaultCase{"match_faults.dll", "Faulting Match"},
                                         MatchFaultCase{"match_throws.dll", "Throwing Match"}),
                         [](const auto& info) { return std::string(info.param.file).substr(0, 12); });

}  // namespace
