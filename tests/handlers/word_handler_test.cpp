#include "OfficeHandlerFixture.h"
#include "desktop/apps/office/WordStandIn.h"
#include "handlers/word/CWordApp.h"

namespace {
using WordHandler = OfficeHandlerFixture<desktop::WordStandIn, CWordApp>;

// These are positions in the handler's function list, so they start at 1, after "No Action", and
// must keep the order of the list checked below.
enum WordFunction : unsigned { zoomDocument = 1, browseDocument, moveDocument };
}

TEST_F(WordHandler, OffersItsFunctionsWithTheirSettingsAndRegisters)
{
    // Each row gives the name, whether there is a handler, the threshold and the rate.
    expectOffersAndRegisters("Microsoft Word", {{"No Action", false, 0, 1},
                                                {"Zoom active Document", true, 0, 1},
                                                {"Browse through Document", true, 50, 10},
                                                {"Move through Document", true, 50, 1}});
}

TEST_F(WordHandler, ZoomStepsByTheTruncatedLogarithmWithinItsRange)
{
    struct Case {
        long percent;
        int value;
        long expected;
    };
    // As the rows show, the base-10 logarithm is added or subtracted before the sum is cut: -5
    // takes about 0.7 from 100, and 99.3 becomes 99. A value of 0 changes nothing by itself, but a
    // percentage outside 10 to 400 is still brought to the nearer limit, as with 500 and 5.
    const std::vector<Case> cases{{100, 50, 101}, {100, -50, 98}, {100, 5, 100}, {100, -5, 99}, {399, 500, 400},
                                  {11, -500, 10}, {500, 0, 400},  {5, 0, 10},    {100, 0, 100}};
    assignToX(zoomDocument);
    for (const Case& c : cases) {
        application->setZoomPercentage(c.percent);
        moveX(c.value);
        EXPECT_EQ(application->zoomPercentage(), c.expected) << c.percent << " moved by " << c.value;
        expectNothingHeld();
    }
}

TEST_F(WordHandler, ZoomWritesThePercentageAtTheEndOfItsPath)
{
    assignToX(zoomDocument);
    const std::size_t first = trace.lines().size();
    moveX(50);
    EXPECT_EQ(traceSince(first),
              std::vector<std::string>{"put word ActiveWindow.ActivePane.View.Zoom.Percentage = 101"});
}

TEST_F(WordHandler, FailedPercentageReadWritesTheMinimum)
{
    assignToX(zoomDocument);
    // The first read of Percentage makes the reference; the second one is the value read.
    application->zoomObject().failNextCall(DISP_E_EXCEPTION, u"Percentage", 1);
    moveX(50);
    EXPECT_EQ(application->zoomPercentage(), 10);
    expectNothingHeld();
}

TEST_F(WordHandler, BrowseStepsOnEveryTenthEventAndGoesBackAtRest)
{
    AppFunction& function = assignToX(browseDocument, 10);
    const std::size_t first = trace.lines().size();
    // With a rate of 10 only the tenth and twentieth events act. The sign changes after the tenth,
    // so the first step goes forward and the second back, and the counter ends reloaded at 10.
    for (int event = 0; event < 20; ++event) {
        moveX(event < 10 ? 300 : -300);
        expectNothingHeld();
    }
    EXPECT_EQ(traceSince(first),
              (std::vector<std::string>{"call word Browser.Next()", "call word Browser.Previous()"}));
    EXPECT_EQ(function.rate.current, 10u);

    // A threshold of 0 lets a resting X axis through, and a counter of 1 makes the very next event
    // act. Zero does not count as forward, so the step goes back.
    function.threshold = 0;
    function.rate.setCurrent(1);
    const std::size_t atRest = trace.lines().size();
    handler.processMotion(0, 0, 0, 0, 0, 200);
    EXPECT_EQ(traceSince(atRest), std::vector<std::string>{"call word Browser.Previous()"});
    expectNothingHeld();
}

TEST_F(WordHandler, MoveFollowsTheSignAndDoesNothingAtRest)
{
    AppFunction& function = assignToX(moveDocument);
    const std::size_t first = trace.lines().size();
    moveX(100);
    moveX(100);
    moveX(-100);
    EXPECT_EQ(traceSince(first),
              (std::vector<std::string>{"call word Selection.MoveDown()", "call word Selection.MoveDown()",
                                        "call word Selection.MoveUp()"}));
    EXPECT_EQ(application->selectedLine(), 2);
    expectNothingHeld();

    // Even with the threshold out of the way, a resting X axis moves nothing here, unlike
    // browsing, which steps back.
    function.threshold = 0;
    const std::size_t atRest = trace.lines().size();
    handler.processMotion(0, 100, 0, 0, 0, 0);
    EXPECT_TRUE(traceSince(atRest).empty());
    expectNothingHeld();
}

TEST_F(WordHandler, WithoutWordOrADocumentNothingIsCalledAndRatesReload)
{
    struct Case {
        const char* what;
        bool running;
        unsigned function;
    };
    const std::vector<Case> cases{{"zoom, not running", false, zoomDocument},
                                  {"browse, not running", false, browseDocument},
                                  {"move, not running", false, moveDocument},
                                  {"zoom, no document", true, zoomDocument},
                                  {"move, no document", true, moveDocument}};
    for (const Case& c : cases) {
        application.reset();
        if (c.running) {
            application.emplace(trace);
            application->setDocumentOpen(false);
        }
        AppFunction& function = assignToX(c.function, 2);
        const std::size_t first = trace.lines().size();
        moveX(300);
        // The second event uses up the rate of 2, so the counter must read 2 again although
        // nothing could be called.
        moveX(300);
        EXPECT_TRUE(traceSince(first).empty()) << c.what;
        EXPECT_EQ(function.rate.current, 2u) << c.what;
        expectNothingHeld();
    }
}

TEST_F(WordHandler, RecoversFromACallThatRaisesWithEveryReferenceGivenBack)
{
    struct Case {
        const char* what;
        unsigned function;
        platform::DispatchObject& object;
        std::u16string member;
        int callsToSkip;
    };
    const std::vector<Case> cases{
        {"pane", zoomDocument, application->window(), u"ActivePane", 0},
        {"percentage write", zoomDocument, application->zoomObject(), u"Percentage", 2},
        {"next", browseDocument, application->browser(), u"Next", 0},
        {"move down", moveDocument, application->selection(), u"MoveDown", 0},
    };
    for (const Case& c : cases) {
        assignToX(c.function);
        c.object.raiseOnNextCall(c.member, c.callsToSkip);
        const std::size_t first = trace.lines().size();
        moveX(500);
        EXPECT_TRUE(traceSince(first).empty()) << c.what;
        expectNothingHeld();
        moveX(500);
        // Counted from before the raising event, which traced nothing, so the single line belongs
        // to the second event and shows the handler still works.
        EXPECT_EQ(traceSince(first).size(), 1u) << c.what;
        expectNothingHeld();
    }
}

TEST_F(WordHandler, MatchesTheMainWindowByTitleAndClass)
{
    // The second row has the wrong class and the third lacks "Microsoft" in the title; either is
    // enough to refuse the window.
    expectMatches(handler, {
                               {"OpusApp", "Letter.doc - Microsoft Word", true},
                               {"XLMAIN", "Letter.doc - Microsoft Word", false},
                               {"OpusApp", "Letter.doc - Word", false},
                           });
    EXPECT_TRUE(handler.match(application->mainWindow()));
}
