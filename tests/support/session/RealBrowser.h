#pragma once
// Debian's Chromium for tests of the real desktop: started on the test's X server with a profile of its
// own that goes away with it, on local pages only, and waited for until its window shows the page.

#include "tests/support/TemporaryDirectory.h"
#include "tests/support/session/RealSession.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace realtest {

class RealBrowser {
public:
    // The class part of WM_CLASS of Chromium's windows.
    static constexpr const char* windowClass = "Chromium";

    // Starts Chromium on the observer's server with one tab per address, in order (the first one in
    // front), and waits at most `limit` until a window of Chromium's class has a title that starts with
    // `titleStart`. Null with `error` set when Chromium is missing, did not start, or showed no such
    // title in time.
    static std::unique_ptr<RealBrowser> start(Observer& observer, const std::string& display,
                                              const std::vector<std::string>& addresses, const std::string& titleStart,
                                              std::chrono::milliseconds limit, std::string& error);

    // The browser window whose title showed the page (the same window whichever tab is in front).
    XWindow window() const { return window_; }

private:
    RealBrowser(std::unique_ptr<TemporaryDirectory> profile, std::unique_ptr<ChildProcess> process, XWindow window)
        : profile_(std::move(profile)), process_(std::move(process)), window_(window)
    {}

    // Declared first so that it goes last, once the browser no longer writes into it.
    std::unique_ptr<TemporaryDirectory> profile_;
    std::unique_ptr<ChildProcess> process_;
    XWindow window_;
};

// A top-level window (or, under a reparenting window manager, the client in a frame) whose WM_CLASS
// class part is `className` and whose title starts with `titleStart`; 0 when there is none. Programs
// such as Chromium keep unmapped windows of their class with other titles, which this passes over.
XWindow findWindow(Observer& observer, const std::string& className, const std::string& titleStart);

}  // namespace realtest
