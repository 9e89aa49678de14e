// Debian's Chromium driven through the shipped Web Browsers profile on a local page whose title reports
// where it stands: each browser function, both ways, moves what it should, and leaves no key held.

#include "tests/realprograms/RealProgramTest.h"
#include "tests/support/session/PageReport.h"
#include "tests/support/session/RealBrowser.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono_literals;
using realtest::PageReport;
using realtest::pageReport;

constexpr auto browserStartLimit = 30s;
constexpr auto changeLimit = 10s;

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

    int pageStep = 0;
    for (const realtest::BrowserFunctionCase& each : realtest::browserFunctionCases()) {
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
