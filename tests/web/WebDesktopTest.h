#pragma once
// The desktop as the front end sees it in tests: the posted-message stand-ins, a driver, the reader, the
// board and the live side, with a window class whose windows count the clicks of their buttons. Every
// window made here is destroyed the ordinary way and the desktop is reset afterwards.

#include "desktop/apps/PostedMessageStandIns.h"
#include "desktop/apps/RunningStandIns.h"
#include "desktop/driver/SubstituteDriver.h"
#include "platform/controls/Controls.h"
#include "platform/window/Window.h"
#include "web/actions/UserAction.h"
#include "web/live/DesktopReader.h"
#include "web/live/LiveDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace web::fixtures {

// Snapshots name windows by 32-bit numbers, so a handle is cut to its low 32 bits before it is
// compared.
inline std::uint32_t value(HWND window)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}

class WebDesktopTest : public ::testing::Test {
protected:
    static constexpr const char* windowClass = "WebDesktopTestWindow";

    WebDesktopTest()
    {
        // The body runs after all members are built, so standIns and reader were handed the
        // catalog before these entries went in.
        desktop::addPostedMessageStandIns(catalog);
        InitCommonControls();
        WNDCLASSA registration{};
        registration.lpfnWndProc = countClicks;
        registration.lpszClassName = windowClass;
        RegisterClassA(&registration);
    }
    ~WebDesktopTest() override
    {
        // Destroyed the ordinary way, so that the controls let go of what they hold.
        for (HWND window : windows)
            DestroyWindow(window);
        standIns.stop("gsview");
        platform::resetDesktop();
    }

    HWND makeWindow(const char* title, DWORD style, int x = 100, int y = 50, int width = 400, int height = 300,
                    HWND owner = nullptr)
    {
        const HWND window =
            CreateWindowExA(0, windowClass, title, style, x, y, width, height, owner, nullptr, nullptr, nullptr);
        windows.push_back(window);
        return window;
    }

    // Win32 takes a child's id in the menu argument. Going through intptr_t keeps the sign, so an
    // id of -1 arrives as -1.
    static HWND makeChild(HWND parent, const char* className, const char* text, DWORD style, int id, int x, int y)
    {
        return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, 120, 24, parent,
                               reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    }

    static LONG_PTR clicksOn(HWND window) { return GetWindowLongPtrA(window, GWLP_USERDATA); }

    // The result points into the snapshot and is good only while that lives; it is null when the
    // window was not read.
    static const WindowState* find(const Snapshot& snapshot, HWND window)
    {
        const auto found = std::find_if(snapshot.windows.begin(), snapshot.windows.end(),
                                        [&](const WindowState& state) { return state.window == value(window); });
        return found == snapshot.windows.end() ? nullptr : &*found;
    }

    desktop::StandInCatalog catalog;
    desktop::Trace trace;
    desktop::RunningStandIns standIns{catalog, trace};
    desktop::SubstituteDriver driver{desktop::SubstituteDriver::Mode::Present};
    SnapshotBoard board;
    std::string gsviewHandler = "GSview";
    int litAxis = -1;
    DesktopReader reader{catalog,
                         standIns,
                         [this](HWND window) {
                             const auto* gsview = standIns.find("gsview");
                             return gsview && gsview->mainWindow() == window ? gsviewHandler : "";
                         },
                         [this] { return litAxis; },
                         std::filesystem::temp_directory_path(),
                         board};
    LiveDesktop live{driver, trace, reader, board};
    ActionTargets targets{standIns, live};

private:
    static LRESULT CALLBACK countClicks(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // BN_CLICKED is 0, and so is the high word of a menu command, so choosing a menu item
        // counts here too.
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            SetWindowLongPtrA(window, GWLP_USERDATA, GetWindowLongPtrA(window, GWLP_USERDATA) + 1);
        return DefWindowProcA(window, message, wParam, lParam);
    }

    std::vector<HWND> windows;
};

}  // namespace web::fixtures
