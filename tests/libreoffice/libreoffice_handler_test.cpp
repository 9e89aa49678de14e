// The LibreOffice handlers over a LibreOffice the test controls: the functions are the Office handlers'
// (names, thresholds, rates) with their arithmetic, they act on the window in front by its title, and
// without automation they leave the window to the keys and say so once.

#include "core/AppRegistry.h"
#include "handlers/automation/DispatchRegistry.h"
#include "handlers/excel/CExcelApp.h"
#include "handlers/libreoffice/CLibreOfficeApp.h"
#include "handlers/libreoffice/LibreOfficeSuite.h"
#include "handlers/powerpoint/CPowerPointApp.h"
#include "handlers/word/CWordApp.h"
#include "platform/dialog/MessageBox.h"
#include "platform/input/UserInput.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "tests/libreoffice/FakeAutomation.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using lotest::FakeAutomation;
using Program = CLibreOfficeApp::Program;

// The handlers are locals of the tests and work on the fixture's automation and notices by
// reference. A test can therefore change what the automation answers after building a handler, and
// several handlers share one record of requests and one memory of what the user was told.
class LibreOfficeHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::resetDesktop(); }
    void TearDown() override { platform::resetDesktop(); }

    // The class name is what match() recognises a program by, and the title is what the handler
    // passes on to the automation as the document.
    HWND window(const char* className, const char* title)
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = className;
        RegisterClassA(&windowClass);
        return CreateWindowExA(0, className, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
    }

    // Calls the function at `index` once with `value` on the axis Y, as the dispatch does.
    static void call(CLibreOfficeApp& app, unsigned index, int value)
    {
        // Axis 1 is the second argument of processMotion, so the value reaches just this function.
        // Threshold and rate still apply: one call here need not lead to one request. The
        // assignment stays until a later call puts another function on the axis.
        app.assignAxisByIndex(1, index, nullptr);
        app.processMotion(0, value, 0, 0, 0, 0);
    }

    // Lets pending notices appear and returns those with the handlers' caption. The log is not
    // emptied, so a second call in the same test returns the earlier notices again and its count
    // is a total.
    std::vector<platform::MessageBoxRecord> noticesAfterPumping()
    {
        // Scheduled before pumping, because a modal box that comes up inside the pump waits for an
        // answer and would hold the test.
        platform::user::schedule([] { platform::user::answerMessageBox(IDOK); });
        platform::pumpMessages();
        std::vector<platform::MessageBoxRecord> notices;
        for (const platform::MessageBoxRecord& box : platform::messageBoxLog())
            if (box.caption == LibreOfficeNotices::caption)
                notices.push_back(box);
        return notices;
    }

    // Tests set its zoom, answer and reachability, and read from its asked list what got through
    // to it.
    FakeAutomation automation;
    LibreOfficeNotices notices;
};

TEST_F(LibreOfficeHandlerTest, TheFunctionsAreTheOfficeHandlersOwnByNameThresholdAndRate)
{
    AppRegistry registry;
    DispatchRegistry dispatch;
    CExcelApp excel(registry, dispatch);
    CWordApp word(registry, dispatch);
    CPowerPointApp powerPoint(registry, dispatch);
    struct Case {
        Program program;
        const CAppHandler& twin;
        std::size_t ownFunctions;  // beyond the twin's
    };
    // Impress has one function beyond its twin, the slide step. It follows the twin's functions,
    // so the same index means the same function in both handlers.
    for (const Case& each :
         {Case{Program::Calc, excel, 0}, Case{Program::Writer, word, 0}, Case{Program::Impress, powerPoint, 1}}) {
        CLibreOfficeApp app(each.program, automation, notices);
        SCOPED_TRACE(app.getName());
        EXPECT_STREQ(app.officeTwinName(), each.twin.getName());
        // Has to stop the test on a mismatch, since the loop below indexes both function lists by
        // the twin's count.
        ASSERT_EQ(app.functionCount(), each.twin.functionCount() + each.ownFunctions);
        for (std::size_t index = 0; index < each.twin.functionCount(); ++index) {
            EXPECT_STREQ(app.functions[index].name, each.twin.functions[index].name);
            EXPECT_EQ(app.functions[index].threshold, each.twin.functions[index].threshold);
            EXPECT_EQ(app.functions[index].rate.getReload(), each.twin.functions[index].rate.getReload());
        }
    }
}

// The expected numbers fit a signed base-ten logarithm added to the zoom, then limited and cut to
// a whole percent. Calc at 100 by 1000 gives 100 + 3 = 103. Writer at 100 by 50 gives 101.69, cut
// to 101, and by -50 gives 98.30, cut to 98. Writer at 399 by 500 gives 401.69, held at 400.
TEST_F(LibreOfficeHandlerTest, EachZoomMovesByTheLogarithmWithinItsProgramsLimits)
{
    struct Case {
        Program program;
        long zoom;
        int value;
        long expected;
    };
    // A value of 0 has no logarithm and adds nothing, but the limits still apply: Calc at 250
    // comes down to 200 and Writer at 500 to 400.
    const std::vector<Case> cases = {
        // Calc: the spreadsheet's 10 to 200, the whole percent Calc keeps cut from it.
        {Program::Calc, 100, 1000, 103},
        {Program::Calc, 100, -1000, 97},
        {Program::Calc, 100, 0, 100},
        {Program::Calc, 199, 100, 200},
        {Program::Calc, 11, -100, 10},
        {Program::Calc, 250, 0, 200},
        // Writer and Impress: whole percents, 10 to 400.
        {Program::Writer, 100, 50, 101},
        {Program::Writer, 100, -50, 98},
        {Program::Writer, 100, 5, 100},
        {Program::Writer, 100, -5, 99},
        {Program::Writer, 399, 500, 400},
        {Program::Writer, 11, -500, 10},
        {Program::Writer, 500, 0, 400},
        {Program::Impress, 100, 50, 101},
        {Program::Impress, 100, -50, 98},
        {Program::Impress, 11, -500, 10},
    };
    // One Calc window serves all three programs. This test checks neither the result of match()
    // nor the title, just the new zoom.
    const HWND front = window("libreoffice-calc", "any");
    for (const Case& each : cases) {
        CLibreOfficeApp app(each.program, automation, notices);
        SCOPED_TRACE(std::string(app.getName()) + " at " + std::to_string(each.zoom) + " by " +
                     std::to_string(each.value));
        // The automation outlives each case, so requests left from the one before would spoil the
        // count of one below.
        automation.asked.clear();
        automation.zoom = each.zoom;
        app.match(front);
        call(app, 1, each.value);
        ASSERT_EQ(automation.asked.size(), 1u);
        EXPECT_EQ(automation.asked[0].what, "zoom");
        EXPECT_EQ(automation.asked[0].value, each.expected);
    }
}

TEST_F(LibreOfficeHandlerTest, EachOtherFunctionAsksForItsStepInTheDirectionOfTheValue)
{
    struct Case {
        Program program;
        unsigned function;
        int value;
        // Its title stays empty in the table; the title is checked against the one in fronts.
        lotest::Asked expected;
    };
    // The size of the value does not matter, only its sign: 450 asks for a single step. Zero is
    // not treated alike everywhere: Calc's scrolling takes it as forward (1 row), Writer's page
    // step as backward (-1).
    const std::vector<Case> cases = {
        {Program::Calc, 2, 450, {"scroll", "", 0, 1, 0, ScrollUnit::Cells}},
        {Program::Calc, 2, -450, {"scroll", "", 0, -1, 0, ScrollUnit::Cells}},
        {Program::Calc, 2, 0, {"scroll", "", 0, 1, 0, ScrollUnit::Cells}},
        {Program::Calc, 3, 450, {"scroll", "", 0, 0, 1, ScrollUnit::Cells}},
        {Program::Calc, 3, -450, {"scroll", "", 0, 0, -1, ScrollUnit::Cells}},
        {Program::Calc, 4, 450, {"scroll", "", 0, 1, 0, ScrollUnit::Screens}},
        {Program::Calc, 4, -450, {"scroll", "", 0, -1, 0, ScrollUnit::Screens}},
        {Program::Calc, 5, 450, {"scroll", "", 0, 0, 1, ScrollUnit::Screens}},
        {Program::Calc, 5, -450, {"scroll", "", 0, 0, -1, ScrollUnit::Screens}},
        {Program::Writer, 2, 450, {"page", "", 1}},
        {Program::Writer, 2, 0, {"page", "", -1}},
        {Program::Writer, 2, -450, {"page", "", -1}},
        {Program::Writer, 3, 450, {"line", "", 1}},
        {Program::Writer, 3, -450, {"line", "", -1}},
        {Program::Impress, 2, 450, {"slide", "", 1}},
        {Program::Impress, 2, -450, {"slide", "", -1}},
    };
    // The windows are made once and shared by the cases of a program. The title is kept beside the
    // handle so that it can be compared with what the automation was given.
    const std::map<Program, std::pair<HWND, std::string>> fronts = {
        {Program::Calc, {window("LibreOffice-Calc", "sheet.ods - LibreOffice Calc"), "sheet.ods - LibreOffice Calc"}},
        {Program::Writer, {window("libreoffice-writer", "text.odt - W"), "text.odt - W"}},
        {Program::Impress, {window("libreoffice-impress", "slides.odp - I"), "slides.odp - I"}},
    };
    for (const Case& each : cases) {
        CLibreOfficeApp app(each.program, automation, notices);
        const auto& [front, title] = fronts.at(each.program);
        SCOPED_TRACE(std::string(app.getName()) + " " + app.functions[each.function].name + " by " +
                     std::to_string(each.value));
        // Makes the very next call the one that acts. A function with rate 3 acts on one call in
        // three, so the single call below could otherwise be skipped.
        app.functions[each.function].rate.setCurrent(1);
        app.functions[each.function].threshold = 0;  // a value of 0 reaches the function too
        app.match(front);
        automation.asked.clear();
        call(app, each.function, each.value);
        ASSERT_EQ(automation.asked.size(), 1u);
        const lotest::Asked& asked = automation.asked[0];
        EXPECT_EQ(asked.what, each.expected.what);
        EXPECT_EQ(asked.title, title) << "the document of the window in front";
        EXPECT_EQ(asked.value, each.expected.value);
        EXPECT_EQ(asked.rows, each.expected.rows);
        EXPECT_EQ(asked.columns, each.expected.columns);
        EXPECT_EQ(asked.unit, each.expected.unit);
    }
    // "Move through Document" at rest asks for nothing.
    CLibreOfficeApp writer(Program::Writer, automation, notices);
    automation.asked.clear();
    writer.functions[3].threshold = 0;
    call(writer, 3, 0);
    EXPECT_TRUE(automation.asked.empty());
}

TEST_F(LibreOfficeHandlerTest, ARatedFunctionActsOnEveryNthCallAndTheSlideZoomOnEachOne)
{
    CLibreOfficeApp calc(Program::Calc, automation, notices);
    // Six calls at rate 3 give two requests. The helper assigns the axis anew each time, so this
    // also shows that assigning does not restart the count.
    for (int event = 0; event < 6; ++event)
        call(calc, 2, 450);  // "Weak Up/Down ", rate 3
    EXPECT_EQ(automation.asked.size(), 2u);

    CLibreOfficeApp impress(Program::Impress, automation, notices);
    // If the rate counted for the zoom, three calls with a reload of 7 could give one request at
    // most; three requests show that it is passed over.
    impress.functions[1].rate.setReload(7);
    automation.asked.clear();
    for (int event = 0; event < 3; ++event)
        call(impress, 1, 450);
    EXPECT_EQ(automation.asked.size(), 3u);
}

TEST_F(LibreOfficeHandlerTest, AWindowOfItsClassIsClaimedOnlyWhileAutomationIsReachable)
{
    CLibreOfficeApp calc(Program::Calc, automation, notices);
    CLibreOfficeApp writer(Program::Writer, automation, notices);
    const HWND sheet = window("LibreOffice-Calc", "sheet.ods - LibreOffice Calc");
    const HWND text = window("libreoffice-writer", "text.odt - LibreOffice Writer");
    // This class name lacks a program's suffix, so it must not be taken for Calc although it
    // begins the same way.
    const HWND other = window("libreoffice", "LibreOffice 7.4");
    EXPECT_TRUE(calc.match(sheet)) << "classes are compared without case";
    EXPECT_EQ(calc.documentTitle(), "sheet.ods - LibreOffice Calc");
    EXPECT_FALSE(calc.match(text));
    EXPECT_FALSE(calc.match(other));
    EXPECT_FALSE(calc.match(nullptr));
    EXPECT_TRUE(writer.match(text));
    // Refusing a window of another class is no reason for a notice; one is due only when the
    // automation is missing.
    EXPECT_TRUE(noticesAfterPumping().empty());

    automation.isReachable = false;
    automation.isSetUp = false;
    // Six refused matches by two handlers, yet one notice: both report to the same notices object,
    // which remembers that it has spoken.
    for (int event = 0; event < 3; ++event) {
        EXPECT_FALSE(calc.match(sheet));
        EXPECT_FALSE(writer.match(text));
    }
    const auto told = noticesAfterPumping();
    ASSERT_EQ(told.size(), 1u) << "said once for all three programs";
    EXPECT_EQ(told[0].text, LibreOfficeNotices::keysInsteadText(false));
}

TEST_F(LibreOfficeHandlerTest, ACallGivenUpIsReportedOnceHoweverOftenItHappens)
{
    CLibreOfficeApp calc(Program::Calc, automation, notices);
    // The first call is given up at the bound and causes the notice; the five busy answers after
    // it must add none.
    automation.answer = AutomationOutcome::Abandoned;
    call(calc, 1, 450);
    automation.answer = AutomationOutcome::Busy;
    for (int event = 0; event < 5; ++event)
        call(calc, 1, 450);
    const auto told = noticesAfterPumping();
    ASSERT_EQ(told.size(), 1u);
    // The 200 milliseconds are what the fake's bound() returns, as the notice names the time
    // waited.
    EXPECT_EQ(told[0].text, LibreOfficeNotices::notAnsweredText(std::chrono::milliseconds(200)));

    automation.answer = AutomationOutcome::NotReachable;
    call(calc, 1, 450);
    // Still the one notice from before, because the log keeps it; a new one for this answer would
    // make two.
    EXPECT_EQ(noticesAfterPumping().size(), 1u) << "a LibreOffice that went away is not a call given up";
}

TEST_F(LibreOfficeHandlerTest, AFirstStartTakesTheTwinsAssignmentsAndItsOwnFunctionsStayFree)
{
    AppRegistry registry;
    DispatchRegistry dispatch;
    CPowerPointApp powerPoint(registry, dispatch);
    CExcelApp excel(registry, dispatch);
    // The trailing space belongs to the function's name.
    excel.assignAxisByName(2, "Weak Up/Down ", nullptr);
    excel.assignAxisByName(4, "Strong Up/Down ", nullptr);
    // The sign, threshold and rate are set by hand on the twin, so finding the same values in Calc
    // shows that they were taken over.
    excel.functions[4].swapSign = true;
    excel.functions[4].threshold = 80;
    excel.functions[4].rate.setReload(16);
    powerPoint.assignAxisByName(1, "Zoom active Slide", nullptr);

    // The suite owns an automation of its own, so the fixture's plays no part in this test.
    LibreOfficeSuite suite(std::make_unique<FakeAutomation>());
    // A registry apart from the one with the Office handlers: the suite's handlers take places 0
    // to 2 here, while the twins are looked up in the other registry.
    AppRegistry own;
    suite.registerWith(own);
    ASSERT_EQ(own.handlerCount(), 3u);
    CAppHandler& calc = *own.getHandler(0);
    CAppHandler& impress = *own.getHandler(2);
    ASSERT_TRUE(suite.applyFirstStartSettings(calc, registry));
    ASSERT_TRUE(suite.applyFirstStartSettings(impress, registry));
    // Excel is not one of the suite's handlers, so it is turned down and gets no settings.
    EXPECT_FALSE(suite.applyFirstStartSettings(excel, registry));

    // Compares the axes left unassigned as well, so a stray assignment in Calc would show too.
    for (unsigned axis = 0; axis < CAppHandler::axisCount; ++axis)
        EXPECT_EQ(calc.axisMap[axis], excel.axisMap[axis]) << "axis " << axis;
    EXPECT_TRUE(calc.functions[4].swapSign);
    EXPECT_EQ(calc.functions[4].threshold, 80u);
    EXPECT_EQ(calc.functions[4].rate.getReload(), 16u);
    // The slide zoom is function 1 in PowerPoint and in Impress, so the axis map can hold the same
    // index.
    EXPECT_EQ(impress.axisMap[1], 1);
    // Function 2 is Impress's own slide step; no axis may lead to it after a first start.
    for (unsigned axis = 0; axis < CAppHandler::axisCount; ++axis)
        EXPECT_NE(impress.axisMap[axis], 2) << "the slide step has no twin to take an axis from";
}

}  // namespace
