#pragma once
// Real parts for tests of the real desktop: an Xvfb server on a display of its own, programs run
// against it (a viewer, a window manager), and bounded waits on the server's state. Each part stops
// what it started when it goes away; nothing here sleeps for a fixed time.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Xlib's own header stays out: its macros (None, True, Status...) clash with the program's names.
typedef struct _XDisplay Display;

namespace realtest {

// An X window id.
using XWindow = unsigned long;

// A program started with DISPLAY set; ended (SIGTERM, then SIGKILL) and reaped when destroyed or
// stopped.
class ChildProcess {
public:
    // Starts the program (looked up on PATH) in a process group of its own, with its standard output and
    // error thrown away and `environment` ("NAME=value" each) over the test's. Null when it could not be
    // started.
    static std::unique_ptr<ChildProcess> start(const std::vector<std::string>& arguments, const std::string& display,
                                               const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Ends the program now and waits for it.
    void stop();
    // The child's, which is its process group's too.
    int pid() const { return pid_; }

private:
    explicit ChildProcess(int pid) : pid_(pid) {}
    int pid_;
};

// An Xvfb server on a free display it picks itself (-displayfd), ready when start() returns.
class XvfbServer {
public:
    // Null with `error` when Xvfb is missing or did not come up.
    static std::unique_ptr<XvfbServer> start(std::string& error);
    ~XvfbServer();

    const std::string& display() const { return display_; }
    // Ends the server now (a test of a server that goes away).
    void stop();

private:
    XvfbServer(int pid, std::string display) : pid_(pid), display_(std::move(display)) {}
    int pid_;
    std::string display_;
};

// A connection of the test's own, to look at the server as any other client would.
class Observer {
public:
    explicit Observer(const std::string& display);
    ~Observer();
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    Display* display() const { return display_; }
    // Waits until the condition holds, at most `limit`. Between checks it waits for the server to send
    // something (events it selected), for a short while at most, so that changes made by other
    // clients are seen promptly.
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);
    // The first viewable top-level window whose WM_CLASS class part is `className`; 0 when none.
    XWindow findByClass(const std::string& className);
    // The window's _NET_WM_NAME or WM_NAME.
    std::string title(XWindow window);
    // Whether any key is down on the server's keyboard (XQueryKeymap).
    bool anyKeyDown();
    // A top-level window of the observer's own, of class `className`, shown (viewable) within `limit`;
    // 0 when it was not. It lives as long as the observer.
    XWindow showWindow(const std::string& className, std::chrono::milliseconds limit);
    // Brings the window to the front as another client would: asks the window manager when one runs,
    // else raises it and gives it the input focus.
    void activate(XWindow window);
    // Waits, at most `limit`, until a window manager manages the windows mapped from now on. Its
    // announcement is not enough: a window manager announces itself before it handles requests, and a
    // window mapped in between is never managed (nor shown). So a probe window of ours is mapped, and
    // mapped again while unmanaged, until the window manager lists it among its clients.
    bool waitForWindowManager(std::chrono::milliseconds limit);

private:
    // Whether a window manager announced itself (_NET_SUPPORTING_WM_CHECK on the root).
    bool windowManagerRuns();
    // Whether the window manager lists the window in _NET_CLIENT_LIST_STACKING.
    bool listedAsClient(XWindow window);

    Display* display_;
};

// Writes a PDF of US letter pages, each drawn by its content stream (PDF drawing operators, in points
// from the lower left corner); Helvetica is there as /F1.
void writePdf(const std::filesystem::path& path, const std::vector<std::string>& pageContents);
// Writes a PDF of `pages` pages, each saying its number.
void writeMultiPagePdf(const std::filesystem::path& path, int pages);

// Debian's MuPDF showing a PDF of `pages` pages written to `pdf`, started on the observer's server.
// Null when it did not show its first page within `limit`; `window` is then 0.
std::unique_ptr<ChildProcess> startViewer(Observer& observer, const std::string& display,
                                          const std::filesystem::path& pdf, int pages, XWindow& window,
                                          std::chrono::milliseconds limit);

}  // namespace realtest
