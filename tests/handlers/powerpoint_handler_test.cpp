#include "OfficeHandlerFixture.h"
#include "desktop/apps/office/PowerPointStandIn.h"
#include "handlers/powerpoint/CPowerPointApp.h"

namespace {
using PowerPointHandler = OfficeHandlerFixture<desktop::PowerPointStandIn, CPowerPointApp>;

constexpr unsigned zoomSlide = 1;
}

TEST_F(PowerPointHandler, OffersTheSlideZoomAndRegisters)
{
    EXPECT_STREQ(handler.getName(), "Microsoft PowerPoint");
    ASSERT_EQ(handler.functionCount(), 2u);
    EXPECT_STREQ(handler.getFunction(0)->name, "No Action");
    EXPECT_EQ(handler.getFunction(0)->handler, nullptr);
    EXPECT_STREQ(handler.getFunction(1)->name, "Zoom active Slide");
    EXPECT_NE(handler.getFunction(1)->handler, nullptr);
    EXPECT_EQ(handler.getFunction(1)->threshold, 0u);
    EXPECT_EQ(handler.getFunction(1)->rate.reload, 1u);
    ASSERT_EQ(appRegistry.handlerCount(), 1u);
    EXPECT_EQ(appRegistry.getHandler(0), &handler);
}

TEST_F(PowerPointHandler, ZoomStepsByTheTruncatedLogarithmWithinItsRange)
{
    struct Case {
        long percent;
        int value;
        long expected;
    };
    // The results fit adding or subtracting the base-10 logarithm of the value and cutting the
    // sum, not the logarithm, to a whole number: 50 gives about 1.7, so 100 goes up to 101 but
    // down to 98 (from 98.3). The last three rows end at the limits 400 and 10; a value of 0 still
    // writes.
    const std::vector<Case> cases{{100, 50, 101},  {100, -50, 98}, {100, 5, 100}, {100, -5, 99},
                                  {399, 500, 400}, {11, -500, 10}, {450, 0, 400}};
    assignToX(zoomSlide);
    for (const Case& c : cases) {
        application->setZoom(c.percent);
        const std::size_t first = trace.lines().size();
        moveX(c.value);
        EXPECT_EQ(application->zoom(), c.expected) << c.percent << " moved by " << c.value;
        EXPECT_EQ(traceSince(first),
                  std::vector<std::string>{"put powerpoint ActiveWindow.View.Zoom = " + std::to_string(c.expected)});
        expectNothingHeld();
    }
}

TEST_F(PowerPointHandler, ActsOnEveryEventWhateverItsRate)
{
    // Three events are fewer than the rate of 5, yet each adds 2 (the logarithm of 100), ending at
    // 106. The counter still at 5 shows that the zoom leaves it alone.
    AppFunction& function = assignToX(zoomSlide, 5);
    const std::size_t first = trace.lines().size();
    for (int event = 0; event < 3; ++event)
        moveX(100);
    EXPECT_EQ(traceSince(first).size(), 3u);
    EXPECT_EQ(application->zoom(), 106);
    EXPECT_EQ(function.rate.current, 5u);
    expectNothingHeld();
}

TEST_F(PowerPointHandler, WithoutPowerPointOrAPresentationNothingIsWritten)
{
    assignToX(zoomSlide);
    application->setDocumentOpen(false);
    const std::size_t first = trace.lines().size();
    moveX(100);
    expectNothingHeld();
    EXPECT_EQ(application->zoom(), 100);
    application.reset();
    moveX(100);
    EXPECT_TRUE(traceSince(first).empty());
    expectNothingHeld();
}

TEST_F(PowerPointHandler, FailedZoomReadWritesTheMinimumAndARaiseIsRecovered)
{
    assignToX(zoomSlide);
    // Lets one use of Zoom pass and fails the next, the reading of the value.
    application->view().failNextCall(DISP_E_EXCEPTION, u"Zoom", 1);
    moveX(100);
    EXPECT_EQ(application->zoom(), 10);
    expectNothingHeld();

    application->window().raiseOnNextCall(u"View");
    moveX(1000);
    EXPECT_EQ(application->zoom(), 10);
    expectNothingHeld();
    moveX(1000);
    // The raise was for one call only, so this event works again: 10 plus 3, the logarithm of
    // 1000.
    EXPECT_EQ(application->zoom(), 13);
    expectNothingHeld();
}

TEST_F(PowerPointHandler, MatchesTheMainWindowAndTheSlideShow)
{
    // Class and title must both fit: the last two rows each get one of them wrong.
    expectMatches(handler, {
                               {"PPFrameClass", "Microsoft PowerPoint - [Talk.ppt]", true},
                               {"screenClass", "PowerPoint Slide Show - [Talk.ppt]", true},
                               {"FrameClass", "Microsoft PowerPoint - [Talk.ppt]", false},
                               {"PPFrameClass", "Presentation - [Talk.ppt]", false},
                           });
    EXPECT_TRUE(handler.match(application->mainWindow()));
    application->startSlideShow();
    EXPECT_TRUE(handler.match(application->slideShowWindow()));
}
