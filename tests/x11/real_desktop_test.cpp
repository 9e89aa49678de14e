// The platform's calls on a real X server: Xvfb with Debian's MuPDF viewer showing a PDF of five pages,
// with no window manager and with one that keeps _NET_ACTIVE_WINDOW.

// Before Xlib, whose None macro would clash with a name of its own.
#include <gtest/gtest.h>

#include "tests/support/session/RealSession.h"

#include "platform/input/Keyboard.h"
#include "platform/window/ForeignWindows.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "platform/x11/X11Desktop.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr auto appearLimit = 15s;
constexpr auto changeLimit = 5s;

enum class WindowManager { Absent, Openbox };

std::string windowText(HWND window, int size = 256)
{
    std::string text(static_cast<std::size_t>(size), '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), size)));
    return text;
}

std::string className(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Xvfb, a window manager when asked for, and MuPDF showing "pages.pdf" at page 1.
class RealViewerTest : public ::testing::TestWithParam<WindowManager> {
protected:
    void SetUp() override
    {
        std::string error;
        server = realtest::XvfbServer::start(error);
        ASSERT_TRUE(server) << error;
        observer = std::make_unique<realtest::Observer>(server->display());
        if (GetParam() == WindowManager::Openbox) {
            windowManager = realtest::ChildProcess::start({"openbox", "--sm-disable"}, server->display());
            ASSERT_TRUE(windowManager);
            ASSERT_TRUE(observer->waitForWindowManager(appearLimit));
        }
        folder = std::filesystem::temp_directory_path() / ("orbidesk-x11-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        viewer =
            realtest::startViewer(*observer, server->display(), folder / "pages.pdf", 5, viewerWindow, appearLimit);
        ASSERT_TRUE(viewer) << "MuPDF did not show its first page";
    }

    void TearDown() override
    {
        platform::installForeignWindows(nullptr);
        desktop.reset();
        viewer.reset();
        windowManager.reset();
        observer.reset();
        server.reset();
        std::filesystem::remove_all(folder);
    }

    // Our X11 desktop, installed as the other applications' windows.
    void installDesktop()
    {
        auto opened = platform::x11::X11Desktop::open(server->display().c_str());
        ASSERT_TRUE(opened) << opened.error();
        desktop = std::move(*opened);
        platform::installForeignWindows(desktop.get());
    }

    // The viewer found and brought to the front through the platform's calls.
    HWND frontViewer()
    {
        // The viewer names itself before it maps its window, and a window manager lists it later still.
        HWND found = nullptr;
        EXPECT_TRUE(
            observer->waitUntil([&] { return (found = FindWindowA("MuPDF", nullptr)) != nullptr; }, appearLimit));
        EXPECT_TRUE(SetForegroundWindow(found));
        EXPECT_TRUE(desktop->waitUntilInFront(found, changeLimit));
        return found;
    }

    bool viewerTitleHas(const std::string& text)
    {
        return observer->waitUntil([&] { return observer->title(viewerWindow).find(text) != std::string::npos; },
                                   changeLimit);
    }

    std::unique_ptr<realtest::XvfbServer> server;
    std::unique_ptr<realtest::Observer> observer;
    std::unique_ptr<realtest::ChildProcess> windowManager;
    std::unique_ptr<realtest::ChildProcess> viewer;
    std::unique_ptr<platform::x11::X11Desktop> desktop;
    std::filesystem::path folder;
    realtest::XWindow viewerWindow = 0;
};

TEST_P(RealViewerTest, TheViewerIsFoundNamedAndInFrontAsAnyWindow)
{
    installDesktop();
    const HWND viewerHandle = frontViewer();
    ASSERT_TRUE(platform::isForeignHandle(viewerHandle));
    EXPECT_EQ(GetForegroundWindow(), viewerHandle);
    EXPECT_EQ(className(viewerHandle), "MuPDF");
    EXPECT_EQ(platform::desktopName(), "the X11 display " + server->display());
    EXPECT_NE(windowText(viewerHandle).find("pages.pdf - 1/5"), std::string::npos) << windowText(viewerHandle);
    EXPECT_EQ(GetWindowTextLengthA(viewerHandle), static_cast<int>(windowText(viewerHandle).size()));
    // Cut as the calls cut: the buffer's size less the terminator.
    EXPECT_EQ(windowText(viewerHandle, 6), "pages");
    EXPECT_TRUE(IsWindow(viewerHandle));
    // The handle survives LPARAM, through the driver's 32 bits and a sign extension alike.
    const auto low = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(viewerHandle));
    EXPECT_EQ(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(low)), viewerHandle);
    EXPECT_EQ(reinterpret_cast<HWND>(static_cast<LPARAM>(static_cast<std::int32_t>(low))), viewerHandle);
    // Toolkit widgets are not windows here; searches by a class of nobody's find nothing.
    EXPECT_EQ(GetWindow(viewerHandle, GW_CHILD), nullptr);
    EXPECT_EQ(FindWindowExA(viewerHandle, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(FindWindowA("NoSuchClass", nullptr), nullptr);
    EXPECT_EQ(FindWindowExA(nullptr, viewerHandle, "MuPDF", nullptr), nullptr);
    // Nothing of the program's own answers to a foreign handle.
    EXPECT_FALSE(PostMessageA(viewerHandle, WM_COMMAND, 1, 0));
}

TEST_P(RealViewerTest, PageKeysPageTheViewerAndItsNewTitleIsSeenWithoutAskingAgain)
{
    installDesktop();
    const HWND viewerHandle = frontViewer();
    EXPECT_TRUE(PostMessageA(viewerHandle, WM_KEYDOWN, VK_NEXT, 1));
    EXPECT_TRUE(PostMessageA(viewerHandle, WM_KEYUP, VK_NEXT, 1));
    ASSERT_TRUE(viewerTitleHas("2/5"));
    // The PropertyNotify drops the cached title; the next read fetches the new one.
    EXPECT_TRUE(
        observer->waitUntil([&] { return windowText(viewerHandle).find("2/5") != std::string::npos; }, changeLimit));
    // Routing asks for the window in front, its class and its title: all of it is cached while no event
    // says it changed, so routing costs no round trip (a change notice still on its way, such as the
    // second of the viewer's two title properties, may cost one fetch).
    const std::uint64_t before = desktop->roundTrips();
    for (int motion = 0; motion < 10; ++motion) {
        const HWND front = GetForegroundWindow();
        EXPECT_EQ(className(front), "MuPDF");
        windowText(front);
    }
    EXPECT_LE(desktop->roundTrips() - before, 2u);
    EXPECT_TRUE(PostMessageA(viewerHandle, WM_KEYDOWN, VK_PRIOR, 1));
    EXPECT_TRUE(viewerTitleHas("1/5"));
}

TEST_P(RealViewerTest, TheWindowInFrontFollowsWhatOtherClientsBringToTheFront)
{
    installDesktop();
    const HWND viewerHandle = frontViewer();
    const realtest::XWindow other = observer->showWindow("Other", appearLimit);
    ASSERT_NE(other, 0u);
    const HWND otherHandle = platform::foreignHandle(static_cast<std::uint32_t>(other));
    // The window in front is cached between events; each change made behind our back must still show.
    for (int round = 0; round < 2; ++round) {
        observer->activate(other);
        EXPECT_TRUE(observer->waitUntil([&] { return GetForegroundWindow() == otherHandle; }, changeLimit)) << round;
        EXPECT_EQ(className(GetForegroundWindow()), "Other");
        observer->activate(viewerWindow);
        EXPECT_TRUE(observer->waitUntil([&] { return GetForegroundWindow() == viewerHandle; }, changeLimit)) << round;
    }
}

LRESULT CALLBACK holdingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_USER)
        return DefWindowProcA(window, message, wParam, lParam);
    const HWND viewerHandle = reinterpret_cast<HWND>(lParam);
    for (const WPARAM key : {VK_SHIFT, VK_CONTROL, VK_DOWN, VK_DOWN, VK_DOWN})
        PostMessageA(viewerHandle, WM_KEYDOWN, key, 1);
    return 0;
}

TEST_P(RealViewerTest, NoKeyStaysHeldAfterTheDispatchOrAfterTheDesktopCloses)
{
    platform::resetDesktop();
    installDesktop();
    const HWND viewerHandle = frontViewer();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = holdingProcedure;
    windowClass.lpszClassName = "HoldingKeys";
    RegisterClassA(&windowClass);
    const HWND own = CreateWindowExA(0, "HoldingKeys", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    const MSG message{own, WM_USER, 0, reinterpret_cast<LPARAM>(viewerHandle), 0, {}};
    DispatchMessageA(&message);
    EXPECT_FALSE(observer->anyKeyDown());

    // Held outside any dispatch, a modifier stays down (so the check above can fail) until the desktop
    // goes away, as at the program's exit.
    EXPECT_TRUE(PostMessageA(viewerHandle, WM_KEYDOWN, VK_SHIFT, 1));
    EXPECT_TRUE(observer->waitUntil([this] { return observer->anyKeyDown(); }, changeLimit));
    platform::installForeignWindows(nullptr);
    desktop.reset();
    EXPECT_TRUE(observer->waitUntil([this] { return !observer->anyKeyDown(); }, changeLimit));
    platform::resetDesktop();
}

TEST_P(RealViewerTest, AWindowClosedMidRunAnswersAsADestroyedWindow)
{
    installDesktop();
    const HWND viewerHandle = frontViewer();
    ASSERT_FALSE(windowText(viewerHandle).empty());
    viewer->stop();
    EXPECT_TRUE(observer->waitUntil([&] { return !IsWindow(viewerHandle); }, changeLimit));
    EXPECT_FALSE(PostMessageA(viewerHandle, WM_KEYDOWN, VK_NEXT, 1));
    EXPECT_FALSE(SetForegroundWindow(viewerHandle));
    EXPECT_EQ(windowText(viewerHandle), "");
    EXPECT_EQ(className(viewerHandle), "");
    EXPECT_EQ(FindWindowA("MuPDF", nullptr), nullptr);
}

TEST_P(RealViewerTest, AServerThatGoesAwayFailsEveryCallAndIsReportedOnce)
{
    installDesktop();
    const HWND viewerHandle = frontViewer();
    int reported = 0;
    desktop->connection().onGone([&reported] { ++reported; });
    viewer.reset();
    windowManager.reset();
    observer.reset();
    server->stop();
    EXPECT_FALSE(desktop->connection().poll());
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_FALSE(IsWindow(viewerHandle));
    EXPECT_FALSE(PostMessageA(viewerHandle, WM_KEYDOWN, VK_NEXT, 1));
    EXPECT_EQ(windowText(viewerHandle), "");
    EXPECT_EQ(FindWindowA("MuPDF", nullptr), nullptr);
    EXPECT_FALSE(desktop->connection().poll());
    EXPECT_EQ(reported, 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWindowManager, RealViewerTest,
                         ::testing::Values(WindowManager::Absent, WindowManager::Openbox), [](const auto& info) {
                             return info.param == WindowManager::Absent ? "NoWindowManager" : "Openbox";
                         });

}  // namespace
