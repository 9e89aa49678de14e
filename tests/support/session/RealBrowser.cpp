#include "tests/support/session/RealBrowser.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <filesystem>

namespace realtest {

namespace {

constexpr const char* browserProgram = "/usr/bin/chromium";

bool hasClass(Display* display, XWindow window, const std::string& className)
{
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const bool same = hint.res_class && className == hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return same;
}

// The window and, when it is a frame, its children: where a client's own window can be.
std::vector<XWindow> windowAndChildren(Display* display, XWindow window)
{
    std::vector<XWindow> candidates{window};
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) && children) {
        candidates.insert(candidates.end(), children, children + count);
        XFree(children);
    }
    return candidates;
}

}  // namespace

XWindow findWindow(Observer& observer, const std::string& className, const std::string& titleStart)
{
    Display* display = observer.display();
    ::Window root = 0, parent = 0, *topLevel = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &topLevel, &count))
        return 0;
    XWindow found = 0;
    for (unsigned index = 0; index < count && !found; ++index)
        for (XWindow candidate : windowAndChildren(display, topLevel[index]))
            if (hasClass(display, candidate, className) && observer.title(candidate).starts_with(titleStart)) {
                found = candidate;
                break;
            }
    if (topLevel)
        XFree(topLevel);
    return found;
}

std::unique_ptr<RealBrowser> RealBrowser::start(Observer& observer, const std::string& display,
                                                const std::vector<std::string>& addresses,
                                                const std::string& titleStart, std::chrono::milliseconds limit,
                                                std::string& error)
{
    if (access(browserProgram, X_OK) != 0) {
        error = std::string(browserProgram) + " is missing (make browser-test-deps installs it)";
        return nullptr;
    }
    auto profile = std::make_unique<TemporaryDirectory>();
    std::vector<std::string> arguments{browserProgram, "--user-data-dir=" + profile->path().string(), "--no-first-run",
                                       "--no-default-browser-check", "--disable-gpu",
                                       // Each key moves the page at once, so the first new position is the last.
                                       "--disable-smooth-scrolling",
                                       // No keyring to ask for on a bare server.
                                       "--password-store=basic",
                                       // Nothing written to the crash database in the real home folder.
                                       "--disable-breakpad"};
    // Chromium's sandbox refuses to run as root (as CI does); as anyone else it stays on.
    if (geteuid() == 0)
        arguments.push_back("--no-sandbox");
    arguments.insert(arguments.end(), addresses.begin(), addresses.end());
    auto process = ChildProcess::start(arguments, display);
    if (!process) {
        error = "cannot start " + std::string(browserProgram);
        return nullptr;
    }
    XWindow window = 0;
    if (!observer.waitUntil([&] { return (window = findWindow(observer, windowClass, titleStart)) != 0; }, limit)) {
        error = "Chromium showed no window titled \"" + titleStart + "...\" in time";
        return nullptr;
    }
    return std::unique_ptr<RealBrowser>(new RealBrowser(std::move(profile), std::move(process), window));
}

}  // namespace realtest
