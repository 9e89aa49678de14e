// The script runner on the stand-in desktop alone, with no program running: steps played as the user's
// scheduled actions, stand-ins started, stopped and brought to the front, "show", and runtime errors.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "desktop/apps/PostedMessageStandIns.h"
#include "desktop/apps/RunningStandIns.h"
#include "desktop/apps/office/OfficeStandIns.h"
#include "desktop/driver/SubstituteDriver.h"
#include "desktop/script/ScriptParser.h"
#include "desktop/script/ScriptRunner.h"
#include "platform/input/UserInput.h"
#include "platform/time/Clock.h"
#include "platform/window/Window.h"

namespace {

using namespace desktop;

// A program whose dialog is not running.
class ProgramWithoutDialog : public ScriptedProgram {
public:
    // A null dialog is what makes "app 0", "menu 32774" and "options X close ok" end in "the
    // program's main dialog is not open", and "show" print "show dialog: not running".
    HWND mainDialog() const override { return nullptr; }
    HWND applicationList() const override { return nullptr; }
    HWND functionList(int) const override { return nullptr; }
    HWND rateSlider(int) const override { return nullptr; }
    HWND rateText(int) const override { return nullptr; }
    HWND optionsButton(int) const override { return nullptr; }
    HWND thresholdSlider(HWND) const override { return nullptr; }
    HWND swapCheckBox(HWND) const override { return nullptr; }
    UINT exitCommand() const override { return 0; }
    int litAxis() const override { return -1; }
    // The callback is dropped and never called, so no step can count on hearing about a lit axis.
    void watchLitAxis(std::function<void(int)>) override {}
};

class ScriptRunnerTest : public testing::Test {
protected:
    // Both groups are needed: the office one brings excel, word and powerpoint, which the scripts
    // below start or expect in the list of known applications.
    ScriptRunnerTest()
    {
        addPostedMessageStandIns(catalog);
        addOfficeStandIns(catalog);
    }
    ~ScriptRunnerTest() override { platform::resetDesktop(); }

    // Runs the script to its end and returns its first error, if any.
    std::optional<std::string> run(const std::string& script)
    {
        // A malformed script throws out of this helper, as parseScript raises ScriptError. Only
        // errors met while playing come back as the return value.
        std::istringstream text(script);
        ScriptRunner runner("t.script", {apps, driver, program, trace});
        runner.start(parseScript(text, "t.script"));
        platform::user::playScheduled();
        // Read only after playScheduled has returned, because the steps run inside that call.
        return runner.error();
    }

    // The desktop starts empty, before the driver's window is made.
    struct FreshDesktop {
        FreshDesktop() { platform::resetDesktop(); }
    } freshDesktop;
    StandInCatalog catalog;
    Trace trace;
    // Built from the catalog and the trace, so it must stay declared after them: members are
    // initialised in the order of declaration. It lasts for the whole test, so what one run starts
    // is still there in the next.
    RunningStandIns apps{catalog, trace};
    SubstituteDriver driver{SubstituteDriver::Mode::Present};
    ProgramWithoutDialog program;
};

TEST_F(ScriptRunnerTest, StartsStopsAndFrontsStandInsAndShowsTheirState)
{
    EXPECT_EQ(run("start gsview\n"
                  "start excel no-document\n"
                  "front gsview\n"
                  "show\n"
                  "stop excel\n"
                  "show\n"),
              std::nullopt);
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{
                                 "show excel: no workbook",
                                 "show gsview: page 0 line 0 column 0",
                                 "show dialog: not running",
                                 "show gsview: page 0 line 0 column 0",
                                 "show dialog: not running",
                             }));
    ASSERT_NE(apps.find("gsview"), nullptr);
    EXPECT_EQ(apps.find("excel"), nullptr);
    EXPECT_EQ(GetForegroundWindow(), apps.find("gsview")->mainWindow());

    EXPECT_EQ(run("front none"), std::nullopt);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(ScriptRunnerTest, RuntimeErrorsNameFileAndLineAndDropTheRestOfTheScript)
{
    struct Case {
        std::string script;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"start gsview\n# a comment\nstart calculator\nstart word",
         "t.script:3: no application \"calculator\" (there are: navigator, gsview, ie5, acrobat, netscape-mail, "
         "outlook97, outlook2000, excel, word, powerpoint)"},
        {"start gsview sideways",
         "t.script:1: \"gsview\" has no variant \"sideways\" (it has: no-document, lowercase-title)"},
        {"start gsview\nstart gsview", "t.script:2: \"gsview\" runs already"},
        {"stop acrobat", "t.script:1: \"acrobat\" is not running"},
        {"front ie5", "t.script:1: \"ie5\" is not running"},
        {"answer yes", "t.script:1: no message box is open"},
        {"file settings.pdk", "t.script:1: no file dialog is open"},
        {"file cancel", "t.script:1: no file dialog is open"},
        {"app 0", "t.script:1: the program's main dialog is not open"},
        {"menu 32774", "t.script:1: the program's main dialog is not open"},
        {"options X close ok", "t.script:1: the program's main dialog is not open"},
        {"close", "t.script:1: the program shows no window"},
        {"front none\nkey enter", "t.script:2: no window is in front to take the key"},
        {"cap 0 0 300 0 0 0", "t.script:1: the driver has no window to send the motion to"},
        {"burst 3 0 0 300 0 0 0", "t.script:1: the driver has no window to send the motion to"},
        {"button press 1", "t.script:1: the driver has no window to send the button to"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.script);
        RunningStandIns fresh(catalog, trace);
        std::istringstream text(test.script);
        ScriptRunner runner("t.script", {fresh, driver, program, trace});
        runner.start(parseScript(text, "t.script"));
        platform::user::playScheduled();
        // An unset error never equals a string, so a script that wrongly succeeds fails here too.
        EXPECT_EQ(runner.error(), test.error);
        // The first row is the one that tells: its "start word" stands after the faulty line and
        // must not be played.
        EXPECT_EQ(fresh.find("word"), nullptr) << "nothing after the error runs";
    }
}

TEST_F(ScriptRunnerTest, WaitLetsTheVirtualClockRunForTheScript)
{
    // Measured against an empty script: the orderly end lets a moment pass of its own.
    const auto timeTaken = [this](const std::string& script) {
        const std::uint64_t before = platform::now();
        EXPECT_EQ(run(script), std::nullopt);
        return platform::now() - before;
    };
    // The time an empty script takes is the baseline to subtract.
    const std::uint64_t endOnly = timeTaken("");
    // The two waits add up, 250 + 50 = 300. An exact comparison is possible because the clock is
    // virtual and does not depend on the speed of the machine.
    EXPECT_EQ(timeTaken("wait 250\nwait 50"), endOnly + 300);
}

}  // namespace
