// Profiles in the plug-in host: read from their folders into handlers that take part in the dispatch
// as plug-ins do (thresholds, rates, sign), with their first-start assignments; a broken profile skipped
// with one line naming its file and line; a user's profile of a shipped one's name taking its place; a
// window of a class a profile serves going to the profile rather than to a plug-in.

#include "pluginhost/PluginHost.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/AppRegistry.h"
#include "desktop/Trace.h"
#include "desktop/apps/StandInApp.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "tests/pluginhost/StartDirectory.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using Lines = std::vector<std::string>;

constexpr const char* viewerProfile = R"(orbidesk-profile 1
application Viewer
class Viewer other-viewer

function Page Up/Down
    threshold 100
    rate 2
    first-start B reversed
    keys Page_Down / Page_Up

function Zoom In/Out
    threshold 0
    rate 0
    first-start Y
    keys Ctrl+equal / Ctrl+minus

for other-viewer
    Page Up/Down: j j / k
)";

class ProfileHostTest : public testing::Test {
protected:
    ~ProfileHostTest() override
    {
        apps.clear();
        host.unloadAll();
        platform::resetDesktop();
    }

    static void write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    Names registeredNames() const
    {
        Names names;
        for (const CAppHandler* handler : registry)
            names.push_back(handler->getName());
        return names;
    }

    HWND startWindow(const std::string& className)
    {
        apps.push_back(
            std::make_unique<desktop::StandInApp>("window", desktop::WindowTreeLayout{className, "t", {}}, trace));
        return apps.back()->mainWindow();
    }

    // What the windows received while the motion was dispatched, WM_CHAR lines left out.
    Lines dispatch(CAppHandler& handler, int b, int y = 0)
    {
        const std::uint64_t mark = trace.written();
        handler.processMotion(0, y, 0, 0, b, 0);
        platform::pumpMessages();
        Lines posted = trace.linesSince(mark);
        std::erase_if(posted, [](const std::string& line) { return line.find(" WM_CHAR ") != std::string::npos; });
        return posted;
    }

    static std::string keyLine(const std::string& className, const char* message, unsigned key, const char* lParam)
    {
        return "post window " + className + " \"t\" " + message + " wParam=" + std::to_string(key) +
               " lParam=" + lParam;
    }

    StartDirectory startDirectory;
    TemporaryDirectory folders;
    desktop::Trace trace;
    std::vector<std::unique_ptr<desktop::StandInApp>> apps;
    AppRegistry registry;
    PluginHost host{registry};
    std::ostringstream diagnostics;
};

TEST_F(ProfileHostTest, ProfilesOfEachFolderLoadInFileNameOrderAndABrokenOneIsSkippedWithItsLine)
{
    write(folders / "shipped" / "b.profile", viewerProfile);
    write(folders / "shipped" / "a.profile", "orbidesk-profile 1\napplication Mail\nclass mail\n\nfunction Reply\n"
                                             "threshold 1\nrate 1\nkeys Ctrl+r\n");
    write(folders / "shipped" / "c.profile", "orbidesk-profile 1\napplication Broken\nclass broken\nfunction F\n"
                                             "threshold ten\n");
    write(folders / "shipped" / "notes.txt", "not a profile");
    // The user's own copy of the viewer's profile with a function more: it takes the shipped one's place.
    std::string userViewer = viewerProfile;
    userViewer.insert(userViewer.find("for other-viewer"), "function Rotate\nthreshold 1\nrate 1\nkeys r\n\n");
    write(folders / "user" / "my-viewer.profile", userViewer);
    // A second profile for a class the mail profile has: the class stays with the first.
    write(folders / "user" / "z.profile", "orbidesk-profile 1\napplication Other Mail\nclass MAIL other\n"
                                          "function F\nthreshold 1\nrate 1\nkeys f\n");
    host.setDiagnostics(diagnostics);

    host.loadProfiles({folders / "shipped", folders / "user", folders / "missing"});

    EXPECT_EQ(registeredNames(), (Names{"Mail", "Viewer", "Other Mail"}));
    EXPECT_EQ(host.getProfiles()[1]->profile().functions.size(), 3u) << "the user's viewer profile";
    EXPECT_EQ(host.getProfiles()[2]->profile().classes, (Names{"other"}));
    EXPECT_EQ(diagnostics.str(), "orbidesk: profile skipped: " + (folders / "shipped" / "c.profile").string() +
                                     ":5: threshold must be a whole number from 0 to 4294967295, not \"ten\"\n"
                                     "orbidesk: profile " +
                                     (folders / "user" / "z.profile").string() +
                                     ": the class MAIL stays with \"Mail\" (" +
                                     (folders / "shipped" / "a.profile").string() + ")\n");
}

TEST_F(ProfileHostTest, AProfileHandlerDispatchesWithItsThresholdRateAndSignAndItsClassesKeys)
{
    write(folders / "viewer.profile", viewerProfile);
    host.loadProfiles({folders.path()});
    ASSERT_EQ(host.getProfiles().size(), 1u);
    CProfileApp& viewer = *host.getProfiles()[0];
    EXPECT_EQ(viewer.functionCount(), 3u) << "\"No Action\" and the profile's two";
    EXPECT_STREQ(viewer.getFunction(0)->name, "No Action");
    EXPECT_TRUE(host.applyFirstStartSettings(viewer));
    EXPECT_EQ(std::vector<std::int32_t>(std::begin(viewer.axisMap), std::end(viewer.axisMap)),
              (std::vector<std::int32_t>{0, 2, 0, 0, 1, 0}));
    EXPECT_TRUE(viewer.getFunction(1)->swapSign);
    EXPECT_EQ(viewer.getFunction(1)->rate.getReload(), 2u);
    // Zoom, at threshold 0, would act on every event: it waits until B has been seen.
    viewer.assignAxisByIndex(1, 0, nullptr);

    // The first of every two events past the threshold counts down and posts nothing.
    EXPECT_TRUE(dispatch(viewer, -300).empty()) << "no window recognised yet";
    const HWND window = startWindow("VIEWER");
    EXPECT_FALSE(viewer.match(startWindow("Another")));
    ASSERT_TRUE(viewer.match(window));

    // B below 0, reversed: the next page, on every 2nd event past the threshold.
    const Lines nextPage = {keyLine("VIEWER", "WM_KEYDOWN", 34, "0x01510001"),
                            keyLine("VIEWER", "WM_KEYUP", 34, "0xC1510001")};
    EXPECT_EQ(dispatch(viewer, -300), nextPage);
    EXPECT_TRUE(dispatch(viewer, -300).empty());
    EXPECT_TRUE(dispatch(viewer, -99).empty()) << "below the threshold";
    EXPECT_EQ(dispatch(viewer, -300), nextPage);
    EXPECT_TRUE(dispatch(viewer, 300).empty());
    EXPECT_EQ(dispatch(viewer, 300), (Lines{keyLine("VIEWER", "WM_KEYDOWN", 33, "0x01490001"),
                                            keyLine("VIEWER", "WM_KEYUP", 33, "0xC1490001")}));
    // Rate 0 and threshold 0 act on every event; 0 takes the way of the values below it.
    viewer.assignAxisByIndex(1, 2, nullptr);
    EXPECT_EQ(
        dispatch(viewer, 0, 0),
        (Lines{keyLine("VIEWER", "WM_KEYDOWN", 17, "0x011D0001"), keyLine("VIEWER", "WM_KEYDOWN", 189, "0x010C0001"),
               keyLine("VIEWER", "WM_KEYUP", 189, "0xC10C0001"), keyLine("VIEWER", "WM_KEYUP", 17, "0xC11D0001")}));

    // A window of the class with keys of its own.
    const HWND other = startWindow("other-viewer");
    ASSERT_TRUE(viewer.match(other));
    viewer.assignAxisByIndex(1, 0, nullptr);
    dispatch(viewer, -300);
    EXPECT_EQ(dispatch(viewer, -300), (Lines{keyLine("other-viewer", "WM_KEYDOWN", 74, "0x01240001"),
                                             keyLine("other-viewer", "WM_KEYUP", 74, "0xC1240001"),
                                             keyLine("other-viewer", "WM_KEYDOWN", 74, "0x01240001"),
                                             keyLine("other-viewer", "WM_KEYUP", 74, "0xC1240001")}));

    // The window is gone: nothing, even once its handle names another window.
    apps.pop_back();
    dispatch(viewer, -300);
    EXPECT_TRUE(dispatch(viewer, -300).empty());
    viewer.initialize();
    EXPECT_FALSE(viewer.match(nullptr));
}

TEST_F(ProfileHostTest, APluginIsNotAskedAboutAWindowOfAClassAProfileServes)
{
    write(folders / "viewer.profile", viewerProfile);
    startDirectory.install(fs::path(TEST_PLUGIN_DIRECTORY) / "recorder.dll", "recorder.dll");
    host.loadProfiles({folders.path()});
    host.loadAll();
    ASSERT_EQ(host.getPlugins().size(), 1u);
    EXPECT_EQ(registeredNames(), (Names{"Viewer", "Recorder Application"}));
    CPluginApp& plugin = *host.getPlugins()[0];
    const auto acceptWindow = reinterpret_cast<void (*)(HWND)>(
        dlsym(dlopen((startDirectory.plugins() / "recorder.dll").c_str(), RTLD_NOW | RTLD_NOLOAD), "testAcceptWindow"));
    ASSERT_NE(acceptWindow, nullptr);

    for (const char* className : {"Viewer", "another"}) {
        const HWND window = startWindow(className);
        acceptWindow(window);
        const bool profileServes = std::string(className) == "Viewer";
        EXPECT_EQ(host.getProfiles()[0]->match(window), profileServes) << className;
        EXPECT_EQ(plugin.match(window), !profileServes) << className;
    }
    EXPECT_FALSE(host.applyFirstStartSettings(plugin));
}

}  // namespace
