// Real programs on a real compositor, driven by the launcher as a user runs it (--desktop wayland
// --script, a first start each time, as the compositor's user): Chromium on Wayland through the
// shipped "Web Browsers" functions on a page whose title reports where it stands, and Zathura (GTK,
// native Wayland) through "Document Viewers": paging a PDF, read from its title, and lines, left/right
// and zoom, read from where a page's mark is on screenshots of the compositor (grim). Also what the user sees when the
// window goes mid-run, when the compositor goes, and the trace of a run.

#include "platform/wayland/WaylandDesktop.h"
#include "tests/platform/PngImage.h"
#include "tests/support/FileBytes.h"
#include "tests/support/session/PageReport.h"
#include "tests/support/session/RealSession.h"
#include "tests/wayland/WaylandSession.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

namespace {

using namespace waylandtest;
using platform::wayland::WaylandDesktop;

constexpr auto programStartLimit = 40s;
constexpr auto launcherLimit = 60s;

struct LauncherRun {
    int exitCode = -1;
    std::string output;  // its output and errors, in order
};

class WaylandProgramTest : public WaylandSessionTest {
protected:
    void SetUp() override
    {
        startCompositor();
        // The observer's keyboard stands for the user's own: a session has one all along, so a program's
        // keyboard is ready before Orbidesk's first key. (On a seat without any, the first keyboard to
        // come makes every program ask for it anew, and a key sent meanwhile is lost.)
        auto opened = WaylandDesktop::open(nullptr);
        ASSERT_TRUE(opened) << opened.error().message;
        observer = std::move(*opened);
        home = folder / "sway" / "home";
    }

    void TearDown() override
    {
        programs.clear();
        observer.reset();
        sway.reset();
    }

    // Starts the launcher with `arguments` in a run directory of its own (a first start), in the
    // compositor's session. `whileRunning` acts once its output shows `waitFor`.
    LauncherRun runLauncher(const std::vector<std::string>& arguments, const std::string& waitFor = "",
                            const std::function<void(realtest::UserProcess&)>& whileRunning = nullptr,
                            const std::vector<std::string>& environment = {})
    {
        const std::string name = "launcher-" + std::to_string(++launches);
        std::vector<std::string> all{ORBIDESK_LAUNCHER, "--run-dir", (home / name).string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const auto outputFile = home / (name + ".txt");
        auto launcher = sway->runHere(all, outputFile, environment);
        if (!launcher)
            return {};
        if (whileRunning) {
            EXPECT_TRUE(waitForLines(
                outputFile,
                [&](const auto& lines) {
                    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                        return line.find(waitFor) != std::string::npos;
                    });
                },
                launcherLimit));
            whileRunning(*launcher);
        }
        const int exitCode = launcher->wait(launcherLimit);
        return {exitCode, readBytes(outputFile)};
    }

    LauncherRun runScript(const std::string& script)
    {
        const auto file = home / ("script-" + std::to_string(launches + 1) + ".script");
        std::ofstream(file) << script;
        sway->user().giveTo(file);
        return runLauncher({"--desktop", "wayland", "--script", file.string()});
    }

    // The title of the newest window of a class that contains `classPart`, as the compositor tells it;
    // empty when there is none.
    std::string titleOf(const std::string& classPart)
    {
        observer->poll();
        for (HWND window : observer->topLevelWindows()) {
            std::string name, title;
            if (observer->className(window, name) && name.find(classPart) != std::string::npos &&
                observer->title(window, title))
                return title;
        }
        return "";
    }

    // Waits at most `limit` until the title of that window satisfies `condition`.
    bool waitForTitle(const std::string& classPart, const std::function<bool(const std::string&)>& condition,
                      std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition(titleOf(classPart))) {
            if (std::chrono::steady_clock::now() >= deadline || observer->gone())
                return false;
            observer->poll(100ms);
        }
        return true;
    }

    std::unique_ptr<realtest::UserProcess>& startProgram(const std::vector<std::string>& arguments)
    {
        programs.push_back(sway->run(arguments, home / "programs.txt"));
        EXPECT_TRUE(programs.back());
        return programs.back();
    }

    std::unique_ptr<WaylandDesktop> observer;
    std::filesystem::path home;
    std::vector<std::unique_ptr<realtest::UserProcess>> programs;
    int launches = 0;
};

std::string pageAddress(const std::filesystem::path& page, const char* name)
{
    return "file://" + page.string() + "?name=" + name;
}

TEST_F(WaylandProgramTest, EachBrowserFunctionMovesChromiumOnWaylandTheWayItShould)
{
    if (access("/usr/bin/chromium", X_OK) != 0)
        GTEST_SKIP() << "/usr/bin/chromium is missing (make browser-test-deps installs it)";
    // The container this runs in may forbid the user namespaces Chromium's sandbox needs; the browser
    // only ever opens the local fixture page.
    // The browser runs as the compositor's user, who may not reach the sources.
    const auto page = sway->share(ORBIDESK_POSITION_PAGE);
    startProgram({"/usr/bin/chromium", "--ozone-platform=wayland", "--user-data-dir=" + (home / "chromium").string(),
                  "--no-first-run", "--no-default-browser-check", "--disable-gpu", "--disable-smooth-scrolling",
                  "--password-store=basic", "--disable-breakpad", "--no-sandbox", pageAddress(page, "one"),
                  pageAddress(page, "two"), pageAddress(page, "three")});
    ASSERT_TRUE(waitForTitle(
        "hromium", [](const std::string& title) { return title.starts_with("one x="); }, programStartLimit))
        << titleOf("hromium");
    // A page that shows its title may not take keys yet: a new client binds its keyboard only when the
    // compositor gives it the focus, later on a loaded machine. Lines down until one arrives (the page is
    // 30,000 pixels high, so the cases below still have room both ways).
    const auto keysTaken = [&] { return realtest::pageReport(titleOf("hromium")).y > 0; };
    for (int attempt = 0; attempt < 10 && !keysTaken(); ++attempt) {
        runScript("front window hromium\ncap 0 0 450 0 0 0 x4\n");
        waitForTitle(
            "hromium", [](const std::string& title) { return realtest::pageReport(title).y > 0; }, 2s);
    }
    ASSERT_TRUE(keysTaken()) << titleOf("hromium");

    int pageStep = 0;
    for (const realtest::BrowserFunctionCase& each : realtest::browserFunctionCases()) {
        SCOPED_TRACE(each.function);
        const std::string titleBefore = titleOf("hromium");
        const realtest::PageReport before = realtest::pageReport(titleBefore);
        ASSERT_TRUE(before.read) << titleBefore;
        const LauncherRun run = runScript(std::string("front window hromium\n") + each.cap + "\n");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        realtest::PageReport after;
        const bool moved = waitForTitle(
            "hromium",
            [&](const std::string& title) {
                after = realtest::pageReport(title);
                return after.read && each.moved(before, after, pageStep);
            },
            changeLimit);
        EXPECT_TRUE(moved) << "before: " << titleBefore << "; after: " << titleOf("hromium") << "\n" << run.output;
        if (std::string_view(each.function) == "page down")
            pageStep = after.y - before.y;
    }
}

class ZathuraTest : public WaylandProgramTest {
protected:
    // Zathura showing a PDF of `pages` pages, its title set to show the page ("pages.pdf [1 (1/5)]":
    // the page's label, then its number).
    void startZathura()
    {
        const auto pdf = home / "pages.pdf";
        realtest::writeMultiPagePdf(pdf, pages);
        startZathura(pdf, "", "pages.pdf [1 (1/5)]");
    }

    // Zathura showing `pdf`, with `settings` (zathurarc lines) besides those of its title; waits until
    // the title is `firstTitle`.
    void startZathura(const std::filesystem::path& pdf, const std::string& settings, const std::string& firstTitle)
    {
        if (access("/usr/bin/zathura", X_OK) != 0)
            GTEST_SKIP() << "/usr/bin/zathura is missing (make deps installs it)";
        std::filesystem::create_directories(home / ".config" / "zathura");
        std::ofstream(home / ".config" / "zathura" / "zathurarc") << "set window-title-basename true\n"
                                                                     "set window-title-page true\n"
                                                                  << settings;
        sway->user().giveTo(home);
        startProgram({"zathura", pdf.string()});
        ASSERT_TRUE(waitForTitle(
            "zathura", [&](const std::string& title) { return title == firstTitle; }, programStartLimit))
            << titleOf("zathura");
    }

    // Where the mark (the red square of markedPage) is on the compositor's screen, in pixels.
    struct MarkBox {
        int left = 0, top = 0, right = -1, bottom = -1;
        int width() const { return right - left + 1; }
        bool found() const { return right >= left; }
    };

    // The mark as a screenshot of the whole screen (grim) shows it; not found when no screenshot was
    // had or the mark is not on the screen.
    MarkBox markOnScreen()
    {
        const auto shot = home / "screen.png";
        std::filesystem::remove(shot);
        const auto grim = sway->run({"grim", shot.string()}, home / "grim.txt");
        MarkBox box;
        PngImage image;
        if (!grim || grim->wait(changeLimit) != 0 || !readPng(shot, image))
            return box;
        box = {image.width, image.height, -1, -1};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (const COLORREF pixel = image.pixel(x, y);
                    GetRValue(pixel) > 200 && GetGValue(pixel) < 80 && GetBValue(pixel) < 80) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }

    // Takes screenshots until the mark is found where `condition` wants it, at most `limit` long; `box`
    // is where it was last seen.
    bool waitForMark(const std::function<bool(const MarkBox&)>& condition, MarkBox& box,
                     std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            box = markOnScreen();
            if (box.found() && condition(box))
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
        }
    }

    static constexpr int pages = 5;
    // One page with a red square a little above its middle, well inside the page.
    static constexpr const char* markedPage = "1 0 0 rg 256 450 100 100 re f";
};

TEST_F(ZathuraTest, DocumentViewerFunctionsPageZathuraBothWaysAndTheTraceSaysSo)
{
    startZathura();
    // B pages in the shipped defaults, reversed as the factory blocks reverse it; First/Last Page has no
    // axis there, so the script gives it A. Each cap motion is as many events as the function's rate:
    // one key (two for the first page: "g g").
    struct Case {
        const char* function;
        std::string script;
        const char* title;
    };
    const std::string firstLastOnA = "app 4\nfunction A 5\nfront window zathura\n";
    const std::vector<Case> cases = {
        {"next page", "cap 0 0 0 0 -450 0 x12", "(2/5)]"},
        {"last page", firstLastOnA + "cap 0 0 0 450 0 0 x19", "(5/5)]"},
        {"previous page", "cap 0 0 0 0 450 0 x12", "(4/5)]"},
        {"first page", firstLastOnA + "cap 0 0 0 -450 0 0 x19", "(1/5)]"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.function);
        const LauncherRun run = runScript("front window zathura\n" + each.script + "\n");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("post wayland org.pwmt.zathura \"pages.pdf"), std::string::npos) << run.output;
        EXPECT_TRUE(waitForTitle(
            "zathura", [&](const std::string& title) { return title.ends_with(each.title); }, changeLimit))
            << titleOf("zathura") << "\n"
            << run.output;
    }
}

TEST_F(ZathuraTest, LineLeftRightAndZoomMoveZathurasPageBothWays)
{
    // Zathura's title shows only the page, so the screen shows the rest: the page's red square moves up
    // for a line down, left for a scroll to the right, and grows when zoomed in. The page is fitted to
    // the window's width, so it is taller than the window; zoomed in, it is wider too. No bars, so the
    // page has the whole window.
    const auto pdf = home / "mark.pdf";
    realtest::writePdf(pdf, {markedPage});
    startZathura(pdf, "set adjust-open width\nset guioptions \"\"\n", "mark.pdf [1 (1/1)]");
    MarkBox shown;
    ASSERT_TRUE(waitForMark([](const MarkBox&) { return true; }, shown, programStartLimit)) << "no mark on the screen";

    // The shipped defaults: Zoom on Y, Left/Right on X, Line on Z; as many events as the function's rate:
    // one key. A scroll moves the mark one way only (a step is 40 pixels), and keeps its size; a zoom
    // step changes its width by a tenth (about 20 pixels). Zathura shows a zoomed page scaled before it
    // renders it anew, a pixel or two off: "the same" allows for that.
    using Moved = std::function<bool(const MarkBox& before, const MarkBox& after)>;
    constexpr int settling = 4;
    const auto same = [](int before, int after) { return std::abs(after - before) <= settling; };
    const auto sameSize = [&](const MarkBox& before, const MarkBox& after) {
        return same(before.width(), after.width()) && same(before.bottom - before.top, after.bottom - after.top);
    };
    struct Case {
        const char* function;
        const char* cap;
        Moved moved;
    };
    const std::vector<Case> cases = {
        {"zoom in", "cap 0 450 0 0 0 0 x12",
         [&](auto& before, auto& after) { return after.width() > before.width() + settling; }},
        {"right", "cap 450 0 0 0 0 0 x5",
         [&](auto& before, auto& after) {
             return after.left < before.left - settling && same(before.top, after.top) && sameSize(before, after);
         }},
        {"left", "cap -450 0 0 0 0 0 x5",
         [&](auto& before, auto& after) {
             return after.left > before.left + settling && same(before.top, after.top) && sameSize(before, after);
         }},
        {"line down", "cap 0 0 450 0 0 0 x4",
         [&](auto& before, auto& after) {
             return after.top < before.top - settling && same(before.left, after.left) && sameSize(before, after);
         }},
        {"line up", "cap 0 0 -450 0 0 0 x4",
         [&](auto& before, auto& after) {
             return after.top > before.top + settling && same(before.left, after.left) && sameSize(before, after);
         }},
        {"zoom out", "cap 0 -450 0 0 0 0 x12",
         [&](auto& before, auto& after) { return after.width() < before.width() - settling; }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.function);
        const MarkBox before = markOnScreen();
        ASSERT_TRUE(before.found()) << "the mark left the screen";
        const LauncherRun run = runScript(std::string("front window zathura\n") + each.cap + "\n");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        MarkBox after;
        EXPECT_TRUE(waitForMark([&](const MarkBox& box) { return each.moved(before, box); }, after, changeLimit))
            << "before: " << before.left << "," << before.top << " width " << before.width()
            << "; after: " << after.left << "," << after.top << " width " << after.width() << "\n"
            << run.output;
    }
}

TEST_F(ZathuraTest, AWindowClosedMidRunIsSurvivedAndTheProgramEndsInOrder)
{
    startZathura();
    // The front end reads the window in front, its class and title all the while; the viewer in front
    // goes away under it, then the user ends the program.
    const LauncherRun run = runLauncher(
        {"--desktop", "wayland", "--serve"}, "Orbidesk front end:", [this](realtest::UserProcess& launcher) {
            programs.clear();
            EXPECT_TRUE(waitForTitle(
                "zathura", [](const std::string& title) { return title.empty(); }, changeLimit));
            kill(launcher.pid(), SIGTERM);
        });
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("settings saved to"), std::string::npos) << run.output;
}

TEST_F(WaylandProgramTest, TheDesktopChosenOrRefusedIsOneLineSayingWhy)
{
    struct Case {
        const char* desktop;
        std::vector<std::string> environment;
        int exitCode;
        std::string firstLine;
    };
    const std::string socket = sway->socketName();
    const std::vector<Case> cases = {
        {"auto",
         {},
         0,
         "Using the Wayland compositor " + socket + ": it offers the foreign-toplevel and virtual-keyboard protocols"},
        {"auto",
         {"WAYLAND_DISPLAY=wayland-77"},
         0,
         "No Wayland compositor answers at wayland-77 (No such file or directory); DISPLAY is not set either: using "
         "the stand-in desktop"},
        {"wayland",
         {"WAYLAND_DISPLAY=wayland-77"},
         1,
         "orbidesk: no Wayland compositor answers at wayland-77 (No such file or directory)"},
        {"wayland", {"WAYLAND_DISPLAY="}, 1, "orbidesk: WAYLAND_DISPLAY is not set"},
    };
    const auto script = home / "show.script";
    std::ofstream(script) << "show\n";
    sway->user().giveTo(script);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.firstLine);
        const LauncherRun run =
            runLauncher({"--desktop", each.desktop, "--script", script.string()}, "", nullptr, each.environment);
        EXPECT_EQ(run.exitCode, each.exitCode) << run.output;
        EXPECT_EQ(run.output.substr(0, run.output.find('\n')), each.firstLine) << run.output;
        if (each.exitCode != 0) {
            EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        }
    }
}

TEST_F(WaylandProgramTest, ACompositorThatGoesAwayMidRunEndsTheProgramInOrderWithOneLine)
{
    const LauncherRun run = runLauncher({"--desktop", "wayland", "--serve"}, "Orbidesk front end:", [this](auto&) {
        observer.reset();
        sway->stop();
    });
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("orbidesk: the Wayland compositor " + sway->socketName() + " went away\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("settings saved to"), std::string::npos) << run.output;
}

}  // namespace
