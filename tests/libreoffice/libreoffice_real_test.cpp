// Real LibreOffice under Xvfb with Openbox: soffice (not headless) on a sheet, a text and a presentation,
// its user installation set up by --setup-libreoffice, and the launcher run as a user runs it (--desktop
// x11 --script, "front window ..."). What each function did is read back over UNO and checked against
// the Office handlers' arithmetic, both ways; then LibreOffice not set up (its keys, one notice),
// stopped mid-run (nothing waits past the bound) and killed mid-run (survived, and found again once it
// is back). Slow: every test starts soffice.

#include "handlers/libreoffice/LibreOfficeNotices.h"
#include "handlers/office/OfficeZoom.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/session/RealLauncher.h"
#include "tests/support/session/RealLibreOffice.h"
#include "tests/support/session/RealSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using realtest::DocumentView;
using realtest::RealLibreOffice;

constexpr auto startLimit = 180s;
constexpr auto changeLimit = 20s;

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class RealLibreOfficeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        server = realtest::XvfbServer::start(error);
        ASSERT_TRUE(server) << error;
        observer = std::make_unique<realtest::Observer>(server->display());
        windowManager = realtest::ChildProcess::start({"openbox", "--sm-disable"}, server->display());
        ASSERT_TRUE(windowManager);
        ASSERT_TRUE(observer->waitForWindowManager(20s));
        office = RealLibreOffice::start({ORBIDESK_LAUNCHER, ORBIDESK_LIBREOFFICE_STATE, folder.path()}, *observer,
                                        server->display(), startLimit, error);
        ASSERT_TRUE(office) << error;
    }

    void TearDown() override
    {
        office.reset();
        windowManager.reset();
        observer.reset();
        server.reset();
    }

    // One launcher run as a first start, its LibreOffice profile `profile` (the set-up one by default).
    realtest::LauncherResult runFirstStart(const std::string& script, const std::string& profile = {})
    {
        setenv("ORBIDESK_LIBREOFFICE_PROFILE",
               (profile.empty() ? office->userInstallation().string() : profile).c_str(), 1);
        TemporaryDirectory home;
        const realtest::RealLauncher launcher(ORBIDESK_LAUNCHER, home / "run", home.path(), server->display());
        return launcher.runScript(script);
    }

    // The launcher on a long script in the background, its output in `home`.
    std::unique_ptr<childprocess::ChildProcess> startLauncher(const TemporaryDirectory& home, const std::string& script)
    {
        std::ofstream(home / "long.script") << script;
        return std::make_unique<childprocess::ChildProcess>(
            std::vector<std::string>{ORBIDESK_LAUNCHER, "--desktop", "x11", "--run-dir", (home / "run").string(),
                                     "--script", (home / "long.script").string()},
            childprocess::Environment{{"DISPLAY", server->display()},
                                      {"HOME", home.path().string()},
                                      {"ORBIDESK_LIBREOFFICE_PROFILE", office->userInstallation().string()}},
            home / "out.txt", home / "err.txt");
    }

    // The document's view once LibreOffice answers the reading (a busy one may fail a read now and then).
    std::optional<DocumentView> readView(const std::string& document)
    {
        std::optional<DocumentView> view;
        observer->waitUntil([&] { return (view = office->view(document)).has_value(); }, changeLimit);
        return view;
    }

    // Waits until the document shows what `holds` wants; the last view read either way.
    DocumentView waitForView(const std::string& document, const std::function<bool(const DocumentView&)>& holds)
    {
        DocumentView last;
        observer->waitUntil(
            [&] {
                const auto view = office->view(document);
                if (view)
                    last = *view;
                return view && holds(*view);
            },
            changeLimit);
        return last;
    }

    TemporaryDirectory folder;
    std::unique_ptr<realtest::XvfbServer> server;
    std::unique_ptr<realtest::Observer> observer;
    std::unique_ptr<realtest::ChildProcess> windowManager;
    std::unique_ptr<RealLibreOffice> office;
};

int spreadsheetZoom(int zoom, int value)
{
    return static_cast<int>(std::trunc(office::steppedSpreadsheetZoom(zoom, value)));
}

int wholePercentZoom(int zoom, int value)
{
    return static_cast<int>(office::steppedWholePercent(zoom, value));
}

TEST_F(RealLibreOfficeTest, EachFunctionMovesTheDocumentInFrontBothWaysWithTheOfficeArithmetic)
{
    // The first-start assignments are those of the Office twins: Calc zooms on Y, scrolls a row on Z
    // and a column on X (rate 10), a screen on B (reversed, rate 16); Writer zooms on Y (rate 4), moves
    // a line on Z (rate 5) and browses pages on B (reversed, rate 10); Impress zooms on Y on every
    // event. The functions no axis has get one from the script.
    struct Case {
        const char* what;
        const char* document;
        std::string script;
        std::function<bool(const DocumentView& before, const DocumentView& after)> moved;
    };
    const std::string calcScreensOnA = "app \"LibreOffice Calc\"\nfunction A 5\n";
    const std::string slidesOnA = "app \"LibreOffice Impress\"\nfunction A 2\n";
    const std::vector<Case> cases = {
        {"sheet zoom in", RealLibreOffice::spreadsheet, "cap 0 450 0 0 0 0",
         [](auto& b, auto& a) { return a.zoom == spreadsheetZoom(b.zoom, 450); }},
        {"sheet zoom out", RealLibreOffice::spreadsheet, "cap 0 -450 0 0 0 0",
         [](auto& b, auto& a) { return a.zoom == spreadsheetZoom(b.zoom, -450); }},
        {"a row down", RealLibreOffice::spreadsheet, "cap 0 0 450 0 0 0 x10",
         [](auto& b, auto& a) { return a.firstRow == b.firstRow + 1 && a.zoom == b.zoom; }},
        {"a screen down", RealLibreOffice::spreadsheet, "cap 0 0 0 0 -450 0 x16",
         [](auto& b, auto& a) { return a.firstRow == b.firstRow + b.visibleRows; }},
        {"a screen up", RealLibreOffice::spreadsheet, "cap 0 0 0 0 450 0 x16",
         [](auto& b, auto& a) { return a.firstRow == std::max(0, b.firstRow - b.visibleRows); }},
        {"a row up", RealLibreOffice::spreadsheet, "cap 0 0 -450 0 0 0 x10",
         [](auto& b, auto& a) { return a.firstRow == std::max(0, b.firstRow - 1); }},
        {"a column right", RealLibreOffice::spreadsheet, "cap 450 0 0 0 0 0 x10",
         [](auto& b, auto& a) { return a.firstColumn == b.firstColumn + 1; }},
        {"a screen right", RealLibreOffice::spreadsheet, calcScreensOnA + "cap 0 0 0 450 0 0 x2",
         [](auto& b, auto& a) { return a.firstColumn == b.firstColumn + b.visibleColumns; }},
        {"a screen left", RealLibreOffice::spreadsheet, calcScreensOnA + "cap 0 0 0 -450 0 0 x2",
         [](auto& b, auto& a) { return a.firstColumn == std::max(0, b.firstColumn - b.visibleColumns); }},
        {"a column left", RealLibreOffice::spreadsheet, "cap -450 0 0 0 0 0 x10",
         [](auto& b, auto& a) { return a.firstColumn == std::max(0, b.firstColumn - 1); }},
        {"text zoom in", RealLibreOffice::text, "cap 0 450 0 0 0 0 x4",
         [](auto& b, auto& a) { return a.zoom == wholePercentZoom(b.zoom, 450); }},
        {"text zoom out", RealLibreOffice::text, "cap 0 -450 0 0 0 0 x4",
         [](auto& b, auto& a) { return a.zoom == wholePercentZoom(b.zoom, -450); }},
        {"next page", RealLibreOffice::text, "cap 0 0 0 0 -450 0 x10",
         [](auto& b, auto& a) { return a.page == b.page + 1; }},
        {"next page again", RealLibreOffice::text, "cap 0 0 0 0 -450 0 x10",
         [](auto& b, auto& a) { return a.page == b.page + 1; }},
        {"previous page", RealLibreOffice::text, "cap 0 0 0 0 450 0 x10",
         [](auto& b, auto& a) { return a.page == b.page - 1; }},
        {"a line down", RealLibreOffice::text, "cap 0 0 450 0 0 0 x5",
         [](auto& b, auto& a) { return a.lineTop > b.lineTop && a.page == b.page; }},
        {"a line up", RealLibreOffice::text, "cap 0 0 -450 0 0 0 x5",
         [](auto& b, auto& a) { return a.lineTop < b.lineTop && a.page == b.page; }},
        {"slide zoom in", RealLibreOffice::presentation, "cap 0 450 0 0 0 0",
         [](auto& b, auto& a) { return a.zoom == wholePercentZoom(b.zoom, 450); }},
        {"slide zoom out", RealLibreOffice::presentation, "cap 0 -450 0 0 0 0",
         [](auto& b, auto& a) { return a.zoom == wholePercentZoom(b.zoom, -450); }},
        {"next slide", RealLibreOffice::presentation, slidesOnA + "cap 0 0 0 450 0 0 x10",
         [](auto& b, auto& a) { return a.slide == b.slide + 1; }},
        {"previous slide", RealLibreOffice::presentation, slidesOnA + "cap 0 0 0 -450 0 0 x10",
         [](auto& b, auto& a) { return a.slide == b.slide - 1; }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const auto before = readView(each.document);
        ASSERT_TRUE(before);
        const realtest::LauncherResult result =
            runFirstStart("front window " + std::string(each.document) + "\n" + each.script + "\n");
        EXPECT_EQ(result.exitCode, 0) << result.errors << result.output;
        EXPECT_EQ(result.output.find("post x11"), std::string::npos) << "no key was needed:\n" << result.output;
        const DocumentView after = waitForView(each.document, [&](auto& view) { return each.moved(*before, view); });
        EXPECT_TRUE(each.moved(*before, after))
            << "before: zoom " << before->zoom << " row " << before->firstRow << " column " << before->firstColumn
            << " page " << before->page << " line " << before->lineTop << " slide " << before->slide << "; after: zoom "
            << after.zoom << " row " << after.firstRow << " column " << after.firstColumn << " page " << after.page
            << " line " << after.lineTop << " slide " << after.slide;
        EXPECT_FALSE(observer->anyKeyDown());
    }
}

TEST_F(RealLibreOfficeTest, NotSetUpTheProfileKeysActAndTheUserIsToldOnceHowToEnableAutomation)
{
    TemporaryDirectory neverSetUp;
    const auto before = readView(RealLibreOffice::spreadsheet);
    ASSERT_TRUE(before);
    // The profile's "Page Up/Down" on B, reversed, rate 12: twice Page_Down.
    const realtest::LauncherResult result =
        runFirstStart(std::string("front window ") + RealLibreOffice::spreadsheet + "\ncap 0 0 0 0 -450 0 x24\n",
                      neverSetUp.path().string());
    EXPECT_EQ(result.exitCode, 0) << result.errors << result.output;
    EXPECT_EQ(occurrences(result.output, "post x11 libreoffice-calc"), 4u) << "two keys, each down and up:\n"
                                                                           << result.output;
    EXPECT_EQ(occurrences(result.output, std::string("\"") + LibreOfficeNotices::caption + "\""), 1u) << result.output;
    EXPECT_NE(result.output.find(LibreOfficeNotices::keysInsteadText(false)), std::string::npos) << result.output;
    const DocumentView after =
        waitForView(RealLibreOffice::spreadsheet, [&](auto& view) { return view.firstRow > before->firstRow; });
    EXPECT_GT(after.firstRow, before->firstRow) << "Page_Down moved the sheet";
    EXPECT_FALSE(observer->anyKeyDown());
}

TEST_F(RealLibreOfficeTest, AStoppedLibreOfficeHoldsNothingPastTheBoundAndAKilledOneIsFoundAgain)
{
    // A row every ten events, an event every 10 ms: long enough to stop LibreOffice on the way.
    const std::string rows =
        std::string("front window ") + RealLibreOffice::spreadsheet + "\ncap 0 0 450 0 0 0 x600 every 10\n";
    {
        TemporaryDirectory home;
        const auto start = readView(RealLibreOffice::spreadsheet);
        ASSERT_TRUE(start);
        auto launcher = startLauncher(home, rows);
        waitForView(RealLibreOffice::spreadsheet, [&](auto& view) { return view.firstRow > start->firstRow; });
        office->pause();
        // Were each call to wait for the stopped LibreOffice, the script would never end.
        const childprocess::Finished finished = launcher->finish();
        office->resume();
        EXPECT_EQ(finished.exitCode, 0) << finished.errors << finished.output;
        EXPECT_EQ(occurrences(finished.output, std::string("\"") + LibreOfficeNotices::caption + "\""), 1u)
            << finished.output;
        EXPECT_NE(finished.output.find(LibreOfficeNotices::notAnsweredText(200ms)), std::string::npos)
            << finished.output;
        EXPECT_FALSE(observer->anyKeyDown());
    }
    {
        TemporaryDirectory home;
        const auto start = readView(RealLibreOffice::spreadsheet);
        ASSERT_TRUE(start);
        auto launcher = startLauncher(home, std::string("front window ") + RealLibreOffice::spreadsheet +
                                                "\ncap 0 0 450 0 0 0 x9000 every 10\n");
        waitForView(RealLibreOffice::spreadsheet, [&](auto& view) { return view.firstRow > start->firstRow; });
        office->kill();
        std::string error;
        ASSERT_TRUE(office->restart(startLimit, error)) << error;
        ASSERT_TRUE(launcher->running()) << "the program survived LibreOffice's end\n"
                                         << launcher->output() << launcher->errors();
        // The sheet is back at its first row; once it is in front again, the running program finds
        // the new LibreOffice and scrolls it.
        observer->activate(observer->findByClass("libreoffice-calc"));
        const DocumentView after =
            waitForView(RealLibreOffice::spreadsheet, [](auto& view) { return view.firstRow > 0; });
        EXPECT_GT(after.firstRow, 0);
        launcher->killNow();
    }
}

}  // namespace
