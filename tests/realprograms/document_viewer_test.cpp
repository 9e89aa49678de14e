// Debian's MuPDF driven through the shipped Document Viewers profile: on a first start its assignments
// alone page it forward and back, and each of its functions moves it the way MuPDF's own keys do.

#include "tests/realprograms/RealProgramTest.h"

#include <X11/Xlib.h>

#include <X11/Xutil.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using realtest::XWindow;

constexpr auto appearLimit = 20s;
constexpr auto changeLimit = 10s;
constexpr int pages = 5;

// Where the page's text stands in the window: the top and bottom rows and the left column of its black
// pixels (MuPDF's background and page tint are far lighter). -1 when there is none or the window is gone.
struct InkBox {
    int top = -1;
    int bottom = -1;
    int left = -1;

    int height() const { return bottom - top + 1; }
};

InkBox inkBox(Display* display, XWindow window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return {};
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    InkBox box;
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const bool black = ((pixel >> 16) & 0xFF) < 0x40 && ((pixel >> 8) & 0xFF) < 0x40 && (pixel & 0xFF) < 0x40;
            if (!black)
                continue;
            if (box.top < 0)
                box.top = y;
            box.bottom = y;
            if (box.left < 0 || x < box.left)
                box.left = x;
        }
    XDestroyImage(image);
    return box;
}

// What the test sees of the viewer: the page and the zoom its title reports ("pages.pdf - 2/5 (100
// dpi)"), and where the text stands.
struct ViewerState {
    std::string title;
    InkBox ink;
    int page = 0;
    int dotsPerInch = 0;
};

ViewerState viewerState(realtest::Observer& observer, XWindow window)
{
    ViewerState state{observer.title(window), inkBox(observer.display(), window)};
    const auto slash = state.title.find(" - ");
    const auto open = state.title.rfind('(');
    if (slash != std::string::npos)
        state.page = std::atoi(state.title.c_str() + slash + 3);
    if (open != std::string::npos)
        state.dotsPerInch = std::atoi(state.title.c_str() + open + 1);
    return state;
}

class DocumentViewerTest : public realtest::RealProgramTest {
protected:
    void SetUp() override
    {
        RealProgramTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        viewer = realtest::startViewer(*observer, server->display(), pdfFolder / "pages.pdf", pages, viewerWindow,
                                       appearLimit);
        ASSERT_TRUE(viewer) << "MuPDF did not show its first page";
    }

    void TearDown() override
    {
        viewer.reset();
        RealProgramTest::TearDown();
    }

    TemporaryDirectory pdfFolder;
    std::unique_ptr<realtest::ChildProcess> viewer;
    XWindow viewerWindow = 0;
};

TEST_F(DocumentViewerTest, OnAFirstStartTheCapPagesTheViewerForwardAndBackWithNoKeyLeftHeld)
{
    // B pages in the profile's first-start assignments, reversed as the factory blocks reverse it: the cap tilted
    // forward (B below 0) is the next page. Twelve events, the function's rate, make one page; nothing
    // is assigned here, and each run is a first start of its own.
    struct Step {
        const char* cap;
        const char* titleAfter;
    };
    const std::vector<Step> steps = {
        {"cap 0 0 0 0 -450 0 x12", "pages.pdf - 2/5"},
        {"cap 0 0 0 0 450 0 x12", "pages.pdf - 1/5"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.cap);
        runFirstStart(std::string("front window MuPDF\n") + step.cap + "\n");
        EXPECT_TRUE(observer->waitUntil([&] { return observer->title(viewerWindow).starts_with(step.titleAfter); },
                                        changeLimit))
            << observer->title(viewerWindow);
        EXPECT_FALSE(observer->anyKeyDown());
    }
}

TEST_F(DocumentViewerTest, EachViewerFunctionMovesMuPdfTheWayItsOwnKeysDo)
{
    // In an order in which every move is possible: the page pans sideways only once it is wider than
    // the window. The axes are those of the profile's first start (B reversed); "First/Last Page" has none, so
    // the script gives it A. Each cap motion is as many events as the function's rate: one key.
    struct Case {
        const char* function;
        std::string script;
        std::function<bool(const ViewerState& before, const ViewerState& after)> moved;
    };
    const std::string firstLastOnA = "app \"Document Viewers\"\nfunction A 5\nfront window MuPDF\n";
    const std::vector<Case> cases = {
        {"page down", "cap 0 0 0 0 -450 0 x12",
         [](auto& before, auto& after) { return after.page == before.page + 1; }},
        {"page up", "cap 0 0 0 0 450 0 x12", [](auto& before, auto& after) { return after.page == before.page - 1; }},
        // Three steps: MuPDF widens its window with the page up to nine tenths of the screen, and the
        // page pans sideways only once it is wider than that.
        {"zoom in", "cap 0 450 0 0 0 0 x36",
         [](auto& before, auto& after) { return after.dotsPerInch > before.dotsPerInch; }},
        {"line down", "cap 0 0 450 0 0 0 x4",
         [](auto& before, auto& after) { return after.ink.bottom < before.ink.bottom; }},
        {"line up", "cap 0 0 -450 0 0 0 x4",
         [](auto& before, auto& after) { return after.ink.bottom > before.ink.bottom; }},
        {"right", "cap 450 0 0 0 0 0 x5", [](auto& before, auto& after) { return after.ink.left < before.ink.left; }},
        {"left", "cap -450 0 0 0 0 0 x5", [](auto& before, auto& after) { return after.ink.left > before.ink.left; }},
        {"zoom out", "cap 0 -450 0 0 0 0 x12",
         [](auto& before, auto& after) { return after.dotsPerInch < before.dotsPerInch; }},
        {"last page", firstLastOnA + "cap 0 0 0 450 0 0 x19", [](auto&, auto& after) { return after.page == pages; }},
        {"first page", firstLastOnA + "cap 0 0 0 -450 0 0 x19", [](auto&, auto& after) { return after.page == 1; }},
    };
    // MuPDF names the new page or zoom in its title before it draws it. The window shows what its title
    // says once the text is as tall as the zoom makes it ("Page N" in 48-point Helvetica is 0.62 inch
    // from the top of its capital to the bottom of its "g"), or cut off by the window's top edge after a
    // line down. Only then is a state taken as the one to move from, or as the one moved to.
    const auto drawn = [](const ViewerState& state) {
        const double fullHeight = 0.62 * state.dotsPerInch;
        return state.ink.top >= 0 && state.ink.height() <= fullHeight + 4 &&
               (state.ink.top == 0 || state.ink.height() >= fullHeight - 4);
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.function);
        ViewerState before;
        ASSERT_TRUE(
            observer->waitUntil([&] { return drawn(before = viewerState(*observer, viewerWindow)); }, changeLimit))
            << before.title << " shows text " << before.ink.height() << " pixels tall";
        runFirstStart("front window MuPDF\n" + each.script + "\n");
        ViewerState after;
        EXPECT_TRUE(observer->waitUntil(
            [&] {
                after = viewerState(*observer, viewerWindow);
                return drawn(after) && each.moved(before, after);
            },
            changeLimit))
            << "before: " << before.title << " ink " << before.ink.top << "-" << before.ink.bottom << ","
            << before.ink.left << "; after: " << after.title << " ink " << after.ink.top << "-" << after.ink.bottom
            << "," << after.ink.left;
        EXPECT_FALSE(observer->anyKeyDown());
    }
}

}  // namespace
