#include "tests/support/session/RealSession.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace realtest {

namespace {

constexpr std::chrono::milliseconds serverStartLimit{10000};

// Observers look at windows that other clients make and destroy as they please (a window manager's
// frames, a viewer that ends): a window gone between two requests is no fault of the test. Errors on
// other connections go to whoever handled them before.
std::set<Display*> observerDisplays;
XErrorHandler handlerBeforeObservers = nullptr;

// Xlib keeps one handler for all connections, so the display tells whose error it is. Returning 0
// lets the failed request simply report failure to its caller, where Xlib's default handler would
// end the process.
int ignoreObserversErrors(Display* display, XErrorEvent* event)
{
    if (observerDisplays.contains(display) || !handlerBeforeObservers)
        return 0;
    return handlerBeforeObservers(display, event);
}
constexpr std::chrono::milliseconds stopLimit{5000};
// The longest a wait sleeps between two checks when the server sends nothing.
constexpr int checkInterval = 20;  // milliseconds

// Ends the child's whole process group (a program may be a wrapper script around the real one) and
// waits for the child, at most stopLimit, before it kills the group.
void endChild(int pid)
{
    // Signalling -0 would reach the caller's own process group, so a failed fork (-1) or a child
    // already stopped (0) must not get past here.
    if (pid <= 0)
        return;
    kill(-pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + stopLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        // WNOHANG gives 0 while the child still runs. ECHILD means there is nothing left to reap,
        // so waiting longer would be pointless.
        const int ended = waitpid(pid, nullptr, WNOHANG);
        if (ended == pid || (ended < 0 && errno == ECHILD))
            return;
        // Without descriptors, poll is a plain sleep of 20 ms.
        poll(nullptr, 0, checkInterval);
    }
    kill(-pid, SIGKILL);
    // This wait has no limit, since SIGKILL cannot be caught or ignored; it only collects the exit
    // status so that no zombie stays.
    waitpid(pid, nullptr, 0);
}

// Forks and runs the arguments with DISPLAY and `environment` ("NAME=value" each) set, output thrown
// away; `keepFd` stays open in the child.
int spawn(const std::vector<std::string>& arguments, const std::string& display, int keepFd = -1,
          const std::vector<std::string>& environment = {})
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0) {
        // Both sides set the group, so that it exists whichever runs first.
        if (pid > 0)
            setpgid(pid, pid);
        return pid;
    }
    setpgid(0, 0);
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
    if (keepFd >= 0)
        fcntl(keepFd, F_SETFD, 0);
    if (!display.empty())
        setenv("DISPLAY", display.c_str(), 1);
    for (const std::string& variable : environment)
        putenv(const_cast<char*>(variable.c_str()));
    execvp(argv[0], argv.data());
    _exit(127);
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const std::vector<std::string>& arguments, const std::string& display,
                                                  const std::vector<std::string>& environment)
{
    const int pid = spawn(arguments, display, -1, environment);
    return pid > 0 ? std::unique_ptr<ChildProcess>(new ChildProcess(pid)) : nullptr;
}

ChildProcess::~ChildProcess()
{
    stop();
}

void ChildProcess::stop()
{
    endChild(pid_);
    // Makes a second stop(), or the destructor after it, do nothing, so a pid the system has
    // reused is never signalled.
    pid_ = 0;
}

std::unique_ptr<XvfbServer> XvfbServer::start(std::string& error)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        error = "no pipe for Xvfb";
        return nullptr;
    }
    // The child gets the number of the pipe's write end as an argument, and the same descriptor is
    // kept open for it. The empty display leaves DISPLAY untouched.
    const int pid =
        spawn({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, "",
              ends[1]);
    // The parent's copy has to go, or the read below would never see the end of the pipe when Xvfb
    // exits early.
    close(ends[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + serverStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd readable{ends[0], POLLIN, 0};
        // Waits in slices of 200 ms, so the deadline is checked again even when nothing arrives or
        // a signal interrupts the poll.
        if (poll(&readable, 1, checkInterval * 10) <= 0)
            continue;
        char buffer[16];
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        // Zero is the end of the pipe: Xvfb ended without completing its number, and there is no
        // use in waiting for the deadline.
        if (got <= 0)
            break;
        number.append(buffer, static_cast<std::size_t>(got));
        if (number.find('\n') != std::string::npos)
            break;
    }
    close(ends[0]);
    // The newline only ends the message. "99\n" becomes "99" here and the display ":99" below.
    while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
        number.pop_back();
    if (pid <= 0 || number.empty()) {
        endChild(pid);
        error = "Xvfb did not start (is the xvfb package installed?)";
        return nullptr;
    }
    return std::unique_ptr<XvfbServer>(new XvfbServer(pid, ":" + number));
}

XvfbServer::~XvfbServer()
{
    stop();
}

void XvfbServer::stop()
{
    endChild(pid_);
    pid_ = 0;
}

Observer::Observer(const std::string& display) : display_(XOpenDisplay(display.c_str()))
{
    if (!display_)
        throw std::runtime_error("cannot connect to " + display);
    // Registered before the first request whose error could arrive, so that the handler already
    // knows this connection.
    observerDisplays.insert(display_);
    // With a second observer the handler returned is our own. Storing it would make the handler
    // call itself without end for errors on other connections.
    if (const XErrorHandler previous = XSetErrorHandler(ignoreObserversErrors); previous != ignoreObserversErrors)
        handlerBeforeObservers = previous;
    // These root window events wake waitUntil() when top-level windows come, go or change state,
    // and when a window manager updates its root properties. A change of another window's title
    // sends none here and is found by the regular check.
    XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask | SubstructureNotifyMask);
}

Observer::~Observer()
{
    // Closing still handles outstanding errors, so the connection leaves the set only afterwards.
    // The erase uses the pointer's value alone.
    XCloseDisplay(display_);
    observerDisplays.erase(display_);
}

bool Observer::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Checked before the deadline, so even a zero or negative limit gives the condition one
        // try.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // XPending also flushes queued requests. Events must be drained first, because those Xlib
        // has already read no longer make the socket readable for the poll below.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
        pollfd readable{ConnectionNumber(display_), POLLIN, 0};
        poll(&readable, 1, checkInterval);
    }
}

XWindow Observer::findByClass(const std::string& className)
{
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return 0;
    ::Window found = 0;
    for (unsigned index = 0; index < count && !found; ++index) {
        // With a reparenting window manager the client is a child of the frame.
        std::vector<::Window> candidates{children[index]};
        ::Window frameRoot = 0, frameParent = 0, *inner = nullptr;
        unsigned innerCount = 0;
        if (XQueryTree(display_, children[index], &frameRoot, &frameParent, &inner, &innerCount) && inner) {
            candidates.insert(candidates.end(), inner, inner + innerCount);
            XFree(inner);
        }
        for (::Window candidate : candidates) {
            XClassHint hint{};
            if (!XGetClassHint(display_, candidate, &hint))
                continue;
            // A program's unmapped windows (a client leader, say) carry its class too.
            XWindowAttributes attributes;
            if (hint.res_class && className == hint.res_class &&
                XGetWindowAttributes(display_, candidate, &attributes) && attributes.map_state == IsViewable)
                found = candidate;
            XFree(hint.res_name);
            XFree(hint.res_class);
            if (found)
                break;
        }
    }
    if (children)
        XFree(children);
    return found;
}

std::string Observer::title(XWindow window)
{
    const Atom netWmName = XInternAtom(display_, "_NET_WM_NAME", False);
    // The UTF-8 name is preferred. A missing property has type None and leads on to WM_NAME, while
    // one that exists but is empty is returned as an empty title.
    for (const Atom property : {netWmName, static_cast<Atom>(XA_WM_NAME)}) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;
        // The length counts units of 32 bits, so at most 4096 bytes of title are read.
        if (XGetWindowProperty(display_, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &items,
                               &left, &data) == Success &&
            data) {
            std::string text(reinterpret_cast<char*>(data), items);
            XFree(data);
            if (type != None)
                return text;
        }
    }
    return {};
}

XWindow Observer::showWindow(const std::string& className, std::chrono::milliseconds limit)
{
    const ::Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 100, 0, 0, 0);
    XClassHint hint{const_cast<char*>(className.c_str()), const_cast<char*>(className.c_str())};
    XSetClassHint(display_, window, &hint);
    XStoreName(display_, window, className.c_str());
    XMapRaised(display_, window);
    // Mapping is only a request, and a window manager may carry it out later, so the window's
    // state is polled until the server calls it viewable.
    const bool shown = waitUntil(
        [&] {
            XWindowAttributes attributes;
            return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
        },
        limit);
    return shown ? window : 0;
}

void Observer::activate(XWindow window)
{
    if (windowManagerRuns()) {
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = window;
        request.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
        request.xclient.format = 32;
        request.xclient.data.l[0] = 2;  // as a pager asks
        // The root window and these two masks route the message to the window manager, which
        // listens there; the target window is named inside the event.
        XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &request);
    } else {
        XRaiseWindow(display_, window);
        XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    }
    // No reply is awaited here, so without the flush the requests could stay in Xlib's buffer.
    XFlush(display_);
}

bool Observer::anyKeyDown()
{
    char keys[32] = {};
    XQueryKeymap(display_, keys);
    // The map holds one bit for each of 256 keycodes, so any byte that is not zero means a key is
    // held.
    for (char byte : keys)
        if (byte != 0)
            return true;
    return false;
}

bool Observer::windowManagerRuns()
{
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                       &left, &data);
    if (data)
        XFree(data);
    // A missing property, one of another type or a failed request leaves the count at 0. Only the
    // announcement is tested, not the window it names.
    return items == 1;
}

bool Observer::listedAsClient(XWindow window)
{
    const Atom clients = XInternAtom(display_, "_NET_CLIENT_LIST_STACKING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    bool listed = false;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), clients, 0, 1024, False, XA_WINDOW, &type, &format,
                           &items, &left, &data) == Success &&
        data && format == 32) {
        // Xlib hands out 32-bit items as an array of unsigned long, even where that type has 64
        // bits, so they must not be read as 32-bit integers.
        const auto* windows = reinterpret_cast<const unsigned long*>(data);
        listed = std::find(windows, windows + items, window) != windows + items;
    }
    if (data)
        XFree(data);
    return listed;
}

bool Observer::waitForWindowManager(std::chrono::milliseconds limit)
{
    // One deadline covers both waits: if the announcement takes 3 s of a 10 s limit, the probe
    // gets the remaining 7 s.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    if (!waitUntil([this] { return windowManagerRuns(); }, limit))
        return false;
    const ::Window probe = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0, 0, 0);
    const bool managed = waitUntil(
        [&] {
            if (listedAsClient(probe))
                return true;
            // A map request that reached the window manager before it was ready is lost: ask again.
            XMapWindow(display_, probe);
            XFlush(display_);
            return false;
        },
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    XDestroyWindow(display_, probe);
    // The round trip makes the server process the destruction before the caller goes on.
    XSync(display_, False);
    return managed;
}

void writePdf(const std::filesystem::path& path, const std::vector<std::string>& pageContents)
{
    // Objects: 1 catalog, 2 page tree, 3 font, then a page and its content for each page.
    const std::size_t pages = pageContents.size();
    std::vector<std::string> objects;
    std::string kids;
    for (std::size_t page = 0; page < pages; ++page)
        kids += std::to_string(4 + 2 * page) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (std::size_t page = 0; page < pages; ++page) {
        const std::string& content = pageContents[page];
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> "
                          ">> /Contents " +
                          std::to_string(5 + 2 * page) + " 0 R >>");
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
    }
    std::ostringstream out;
    out << "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t index = 0; index < objects.size(); ++index) {
        offsets.push_back(static_cast<std::size_t>(out.tellp()));
        out << index + 1 << " 0 obj\n" << objects[index] << "\nendobj\n";
    }
    const auto xref = out.tellp();
    out << "xref\n0 " << objects.size() + 1 << "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        out << entry;
    }
    out << "trailer\n<< /Size " << objects.size() + 1 << " /Root 1 0 R >>\nstartxref\n" << xref << "\n%%EOF\n";
    std::ofstream(path, std::ios::binary) << out.str();
}

void writeMultiPagePdf(const std::filesystem::path& path, int pages)
{
    std::vector<std::string> contents;
    for (int page = 0; page < pages; ++page)
        contents.push_back("BT /F1 48 Tf 72 700 Td (Page " + std::to_string(page + 1) + ") Tj ET");
    writePdf(path, contents);
}

std::unique_ptr<ChildProcess> startViewer(Observer& observer, const std::string& display,
                                          const std::filesystem::path& pdf, int pages, XWindow& window,
                                          std::chrono::milliseconds limit)
{
    writeMultiPagePdf(pdf, pages);
    window = 0;
    auto viewer = ChildProcess::start({"mupdf", pdf.string()}, display);
    const std::string firstPage = "1/" + std::to_string(pages);
    const bool shown =
        viewer && observer.waitUntil(
                      [&] {
                          window = observer.findByClass("MuPDF");
                          // A window alone is not enough: the title has to contain, say, "1/3" for
                          // three pages, which shows that the document is open at its first page.
                          return window != 0 && observer.title(window).find(firstPage) != std::string::npos;
                      },
                      limit);
    if (!shown) {
        window = 0;
        // Leaving here destroys `viewer`, which ends a program that started but did not show its
        // page in time.
        return nullptr;
    }
    return viewer;
}

}  // namespace realtest
