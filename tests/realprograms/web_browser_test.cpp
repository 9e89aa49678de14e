// Debian's Chromium driven through the shipped Web Browsers profile on a local page whose title reports
// where it stands: each browser function, both ways, moves what it should, and leaves no key held.

#include "tests/realprograms/RealProgramTest.h"
#include "tests/support/session/RealBrowser.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto browserStartLimit = 30s;
constexpr auto changeLimit = 10s;

// What the page's title reports: "<name> x=<scrollX> y=<scrollY> history=<position>/<entries>
// zoom=<devicePixelRatio> - Chromium"; `read` is false for any other title.
struct PageReport {
    bool read = false;
    std::string name;
    int x = 0;
    int y = 0;
    int historyPosition = 0;
    double zoom = 0;
};

PageReport pageReport(const std::string& title)
{
    PageReport report;
    char name[64] = {};
    int entries = 0;
    report.read = std::sscanf(title.c_str(), "%63s x=%d y=%d history=%d/%d zoom=%lf", name, &report.x, &report.y,
                              &report.historyPosition, &entries, &report.zoom) == 6;
    report.name = name;
    return report;
}

std::string pageAddress(const char* name)
{
    return std::string("file://") + ORBIDESK_POSITION_PAGE + "?name=" + name;
}

class WebBrowserTest : public realtest::RealProgramTest {
protected:
    void TearDown() override
    {
        browser.reset();
        RealProgramTest::TearDown();
    }

    std::unique_ptr<realtest::RealBrowser> browser;
};

TEST_F(WebBrowserTest, EachBrowserFunctionMovesThePageTheWayItShould)
{
    // Three tabs, the first in front, so that going to the next and to the previous tab land on
    // different ones.
    std::string error;
    browser = realtest::RealBrowser::start(*observer, server->display(),
                                           {pageAddress("one"), pageAddress("two"), pageAddress("three")},
                                           "one x=", browserStartLimit, error);
    ASSERT_TRUE(browser) << error;

    // Each case moves the cap on the axis the profile gives the function on a first start (B reversed, as the
    // factory blocks reverse it), as many events as the function's rate: one key. The order makes every
    // move possible (down before up, back before forward). `pageStep` is how far page down moved.
    struct Case {
        const char* function;
        const char* cap;
        bool (*moved)(const PageReport& before, const PageReport& after, int pageStep);
    };
    const std::vector<Case> cases = {
        {"page down", "cap 0 0 0 0 -450 0 x12", [](auto& before, auto& after, int) { return after.y > before.y; }},
        {"page up", "cap 0 0 0 0 450 0 x12", [](auto& before, auto& after, int) { return after.y < before.y; }},
        {"line down", "cap 0 0 450 0 0 0 x4",
         [](auto& before, auto& after, int pageStep) { return after.y > before.y && after.y - before.y < pageStep; }},
        {"line up", "cap 0 0 -450 0 0 0 x4",
         [](auto& before, auto& after, int pageStep) { return after.y < before.y && before.y - after.y < pageStep; }},
        {"right", "cap 450 0 0 0 0 0 x5", [](auto& before, auto& after, int) { return after.x > before.x; }},
        {"left", "cap -450 0 0 0 0 0 x5", [](auto& before, auto& after, int) { return after.x < before.x; }},
        {"history back", "cap 0 0 0 -450 0 0 x19",
         [](auto& before, auto& after, int) { return after.historyPosition == before.historyPosition - 1; }},
        {"history forward", "cap 0 0 0 450 0 0 x19",
         [](auto& before, auto& after, int) { return after.historyPosition == before.historyPosition + 1; }},
        {"zoom in", "cap 0 450 0 0 0 0 x12", [](auto& before, auto& after, int) { return after.zoom > before.zoom; }},
        {"zoom out", "cap 0 -450 0 0 0 0 x12", [](auto& before, auto& after, int) { return after.zoom < before.zoom; }},
        {"next tab", "cap 0 0 0 0 0 450 x19",
         [](auto& before, auto& after, int) { return before.name == "one" && after.name == "two"; }},
        {"previous tab", "cap 0 0 0 0 0 -450 x19",
         [](auto& before, auto& after, int) { return before.name == "two" && after.name == "one"; }},
    };
    int pageStep = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.function);
        const std::string titleBefore = observer->title(browser->window());
        const PageReport before = pageReport(titleBefore);
        ASSERT_TRUE(before.read) << titleBefore;
        runFirstStart(std::string("front window - Chromium\n") + each.cap + "\n");
        PageReport after;
        const bool moved = observer->waitUntil(
            [&] {
                after = pageReport(observer->title(browser->window()));
                return after.read && each.moved(before, after, pageStep);
            },
            changeLimit);
        EXPECT_TRUE(moved) << "before: " << titleBefore << "; after: " << observer->title(browser->window());
        EXPECT_FALSE(observer->anyKeyDown());
        if (std::string_view(each.function) == "page down")
            pageStep = after.y - before.y;
    }
}

}  // namespace
