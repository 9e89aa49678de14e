#include "OfficeHandlerFixture.h"
#include "desktop/apps/office/ExcelStandIn.h"
#include "handlers/excel/CExcelApp.h"
#include "platform/window/Messages.h"

#include <cmath>

namespace {
using ExcelHandler = OfficeHandlerFixture<desktop::ExcelStandIn, CExcelApp>;

// The values are positions in the handler's function list; 0 is "No Action", so the first usable
// function is 1.
enum ExcelFunction : unsigned { zoomWindow = 1, weakUpDown, weakLeftRight, strongUpDown, strongLeftRight };
}

TEST_F(ExcelHandler, OffersItsFunctionsWithTheirSettingsAndRegisters)
{
    // The trailing spaces and the double space in "Strong  Left/Right " belong to the expected
    // names.
    expectOffersAndRegisters("Microsoft Excel", {{"No Action", false, 0, 1},
                                                 {"Zoom active Window", true, 0, 1},
                                                 {"Weak Up/Down ", true, 50, 3},
                                                 {"Weak Left/Right ", true, 50, 3},
                                                 {"Strong Up/Down ", true, 50, 7},
                                                 {"Strong  Left/Right ", true, 50, 7}});
}

TEST_F(ExcelHandler, ZoomStepsByTheLogarithmAndStaysWithinItsRange)
{
    struct Case {
        double zoom;
        int value;
        double expected;
    };
    // The step is the base-10 logarithm of the distance, with its sign: 1000 gives +3 and -1000
    // gives -3. A distance of 0 must add nothing, since its logarithm is not finite. The result is
    // held within 10 and 200: 199.5 + 2 stops at 200, 10.5 - 2 stops at 10, and a zoom of 250 is
    // pulled back to 200 even without movement.
    const std::vector<Case> cases{{100, 1000, 103},  {100, -1000, 97}, {100, 0, 100}, {100, 50, 100 + std::log10(50.0)},
                                  {199.5, 100, 200}, {10.5, -100, 10}, {250, 0, 200}, {200, 0, 200},
                                  {10, 0, 10}};
    assignToX(zoomWindow);
    for (const Case& c : cases) {
        application->setZoom(c.zoom);
        moveX(c.value);
        EXPECT_DOUBLE_EQ(application->zoom(), c.expected) << c.zoom << " moved by " << c.value;
        expectNothingHeld();
    }
}

TEST_F(ExcelHandler, ZoomIsWrittenAsADoubleWithTheTrace)
{
    assignToX(zoomWindow);
    application->setZoom(100);
    const std::size_t first = trace.lines().size();
    moveX(1000);
    EXPECT_EQ(traceSince(first), std::vector<std::string>{"put excel ActiveWindow.Zoom = 103"});
}

TEST_F(ExcelHandler, ScrollsPassTheSignedStepToTheRightParameter)
{
    struct Case {
        unsigned function;
        int value;
        std::string call;
        int rowsMoved;
        int columnsMoved;
    };
    using Stand = desktop::ExcelStandIn;
    // Vertical steps go to the first parameter, downwards. Horizontal ones go to the fourth, which
    // counts to the left, so moving right by one column is written as -1 there with zeros before
    // it.
    const std::vector<Case> cases{
        {weakUpDown, 100, "call excel ActiveWindow.SmallScroll(1)", 1, 0},
        {weakUpDown, -100, "call excel ActiveWindow.SmallScroll(-1)", -1, 0},
        {weakLeftRight, 100, "call excel ActiveWindow.SmallScroll(0, 0, 0, -1)", 0, 1},
        {weakLeftRight, -100, "call excel ActiveWindow.SmallScroll(0, 0, 0, 1)", 0, -1},
        {strongUpDown, 100, "call excel ActiveWindow.LargeScroll(1)", Stand::rowsPerPage, 0},
        {strongUpDown, -100, "call excel ActiveWindow.LargeScroll(-1)", -Stand::rowsPerPage, 0},
        {strongLeftRight, 100, "call excel ActiveWindow.LargeScroll(0, 0, 0, -1)", 0, Stand::columnsPerPage},
        {strongLeftRight, -100, "call excel ActiveWindow.LargeScroll(0, 0, 0, 1)", 0, -Stand::columnsPerPage},
    };
    for (const Case& c : cases) {
        assignToX(c.function);
        // Starts away from the sheet's edge so that a step up or left has room to show.
        application->setScrollPosition(100, 100);
        const std::size_t first = trace.lines().size();
        moveX(c.value);
        EXPECT_EQ(traceSince(first), std::vector<std::string>{c.call});
        EXPECT_EQ(application->topRow(), 100 + c.rowsMoved) << c.call;
        EXPECT_EQ(application->leftColumn(), 100 + c.columnsMoved) << c.call;
        expectNothingHeld();
    }
}

TEST_F(ExcelHandler, ScrollActsOnEveryThirdQualifyingEvent)
{
    // The counter starts at 3 and goes down by one for each event; the third acts and sets it back
    // to 3.
    AppFunction& function = assignToX(weakUpDown, 3);
    const std::size_t first = trace.lines().size();
    std::vector<std::size_t> actedOn;
    for (int event = 1; event <= 7; ++event) {
        const std::size_t before = trace.lines().size();
        moveX(200);
        if (trace.lines().size() != before)
            actedOn.push_back(event);
        expectNothingHeld();
    }
    EXPECT_EQ(actedOn, (std::vector<std::size_t>{3, 6}));
    EXPECT_EQ(traceSince(first).size(), 2u);
    // Events 3 and 6 acted and reloaded, and event 7 took the counter from 3 to 2.
    EXPECT_EQ(function.rate.current, 2u);
}

TEST_F(ExcelHandler, AtRestWithNoThresholdScrollsDown)
{
    AppFunction& function = assignToX(weakUpDown);
    function.threshold = 0;
    const std::size_t first = trace.lines().size();
    // Only the second axis moves, so the function on X sees a value of 0. With the threshold at 0
    // that still qualifies, and zero counts as the downward direction.
    handler.processMotion(0, 300, 0, 0, 0, 0);
    EXPECT_EQ(traceSince(first), std::vector<std::string>{"call excel ActiveWindow.SmallScroll(1)"});
}

TEST_F(ExcelHandler, WithoutExcelEveryEventStepsAndReloadsAndCallsNothing)
{
    // Closes Excel while the handler lives on. The counter must keep its rhythm regardless: six
    // events reload it at the third and the sixth, leaving 3.
    application.reset();
    AppFunction& function = assignToX(weakUpDown, 3);
    const std::size_t first = trace.lines().size();
    for (int event = 1; event <= 6; ++event)
        moveX(200);
    EXPECT_TRUE(traceSince(first).empty());
    EXPECT_EQ(function.rate.current, 3u);
    EXPECT_TRUE(function.automationRefs.empty());
    expectNothingHeld();
}

TEST_F(ExcelHandler, WithoutAWindowNothingIsCalledAndTheRateStillReloads)
{
    application->setDocumentOpen(false);
    AppFunction& function = assignToX(zoomWindow, 2);
    const std::size_t first = trace.lines().size();
    moveX(1000);
    moveX(1000);
    EXPECT_TRUE(traceSince(first).empty());
    // The counter goes from 2 to 1 and then reloads to 2, although the second event found no
    // window to act on.
    EXPECT_EQ(function.rate.current, 2u);
    expectNothingHeld();
}

TEST_F(ExcelHandler, FailedZoomReadWritesTheMinimum)
{
    assignToX(zoomWindow);
    application->setZoom(150);
    // The first read of Zoom makes the reference; the second one is the value read.
    application->window().failNextCall(DISP_E_EXCEPTION, u"Zoom", 1);
    moveX(1000);
    // A failed read yields a zero value, and 0 plus the step of 3 lies below the range, so 10 is
    // written instead of the old zoom being kept.
    EXPECT_DOUBLE_EQ(application->zoom(), 10);
    expectNothingHeld();
}

TEST_F(ExcelHandler, RecoversFromACallThatRaisesWithEveryReferenceGivenBack)
{
    struct Case {
        const char* what;
        unsigned function;
        platform::DispatchObject& object;
        std::u16string member;
    };
    // Each case raises at a different stage: finding the window, reading a value from it, or
    // calling a method on it. References gathered before that point must be returned too.
    const std::vector<Case> cases{
        {"active window", zoomWindow, application->application(), u"ActiveWindow"},
        {"zoom", zoomWindow, application->window(), u"Zoom"},
        {"small scroll", weakUpDown, application->window(), u"SmallScroll"},
        {"large scroll", strongLeftRight, application->window(), u"LargeScroll"},
    };
    for (const Case& c : cases) {
        AppFunction& function = assignToX(c.function);
        c.object.raiseOnNextCall(c.member);
        const std::size_t first = trace.lines().size();
        moveX(500);
        EXPECT_TRUE(traceSince(first).empty()) << c.what;
        EXPECT_TRUE(function.automationRefs.empty()) << c.what;
        expectNothingHeld();
        // The next event works again.
        moveX(500);
        // The mark was taken before the raising event, so one line in total means that the first
        // event traced nothing and the second acted normally.
        EXPECT_EQ(traceSince(first).size(), 1u) << c.what;
        expectNothingHeld();
    }
}

TEST_F(ExcelHandler, MatchesTheMainWindowByTitleAndClass)
{
    // Both conditions must hold. The class only has to begin with the expected text, as XLMAIN2
    // shows, while the title may have "Microsoft Excel" at either end but in exactly this case.
    expectMatches(handler, {
                               {"XLMAIN", "Book1 - Microsoft Excel", true},
                               {"XLMAIN", "Microsoft Excel - Budget.xls", true},
                               {"XLMAIN2", "Microsoft Excel", true},
                               {"OpusApp", "Book1 - Microsoft Excel", false},
                               {"XLMAIN", "Book1 - microsoft excel", false},
                               {"EXCEL7", "Microsoft Excel", false},
                           });
    EXPECT_TRUE(handler.match(application->mainWindow()));
}
