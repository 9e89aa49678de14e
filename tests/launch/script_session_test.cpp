// The whole program driven end to end by desktop scripts, as `orbidesk --script` runs it: the trace of
// what the stand-ins, the message boxes and the dialog went through, and what was left in the run folder.

#include "tests/support/AppTestSupport.h"

#include "desktop/script/ScriptParser.h"
#include "launch/RunDirectory.h"
#include "launch/ScriptSession.h"
#include "platform/com/Apartment.h"
#include "platform/dialog/MessageBox.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Mode = desktop::SubstituteDriver::Mode;
using Lines = std::vector<std::string>;

const std::string exitQuestionYes = "box \"Are you sure to quit?\" \"Why you want to leave so early??\" -> Yes";
const std::string exitQuestionNo = "box \"Are you sure to quit?\" \"Why you want to leave so early??\" -> No";

class ScriptSessionTest : public apptest::TemporaryRunDirectoryTest {
protected:
    // COM initialisations are counted, so one CoUninitialize is needed for each that a test left
    // behind. Unwinding to zero keeps a failed test from passing its count on to the next one in
    // the same process.
    void TearDown() override
    {
        while (platform::comInitializationDepth() > 0)
            CoUninitialize();
        TemporaryRunDirectoryTest::TearDown();
    }

    // Runs the script text once; the trace lines land in `lines`.
    ScriptOutcome run(const std::string& script, Mode driver = Mode::Present)
    {
        // The reset comes before parsing and running, so windows, applications and clock of an
        // earlier run in the same test do not reach this one.
        platform::resetDesktop();
        std::istringstream text(script);
        desktop::Trace trace;
        const ScriptOutcome outcome = runScript(desktop::parseScript(text, "t.script"), "t.script", driver, trace);
        // Replaces the lines of the run before; nothing accumulates across runs.
        lines = trace.lines();
        return outcome;
    }

    // Copies one built library into the run folder under its own name. copy_file throws if the
    // target exists, so a library can be installed once per test.
    void installPlugin(const char* library)
    {
        std::filesystem::copy_file(std::filesystem::path(ORBIDESK_BINARY_DIR) / "plugins" / library,
                                   runDirectory / "Plugins" / library);
    }

    // Keeps the order of the trace and returns an empty list when nothing matches. Comparing the
    // result with a full list therefore checks the number and order of the lines as well as their
    // text.
    Lines linesStartingWith(const std::string& prefix) const
    {
        Lines found;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                     [&](const std::string& line) { return line.starts_with(prefix); });
        return found;
    }

    // True for exactly one file below Settings, in a subfolder or directly there, with the
    // expected name. A second file of any kind makes it false, so a stray copy is noticed as well
    // as a missing save.
    bool settingsSaved() const
    {
        const auto files = filesBelow("Settings");
        return files.size() == 1 && files.front().ends_with("/appsettings.pdk");
    }

    Lines lines;
};

TEST_F(ScriptSessionTest, WithoutAWorkingDriverOnlyTheMessagesAppearAndTheSettingsAreUntouched)
{
    struct Case {
        Mode driver;
        std::string script;
        Lines trace;
    };
    // In the second case the program is started twice by one script: each show finds no dialog,
    // and each answer closes the one box of that start. The two starts give different boxes, first
    // for the failing service and then for the missing device.
    const std::vector<Case> cases = {
        {Mode::Absent,
         "show\nanswer ok\n",
         {"show dialog: not running", "box \"Uhmmm..A cat ate the Tumblecap?\" \"No Tumblecap found!\" -> OK",
          "exit 0"}},
        {Mode::ServiceFailing,
         "show\nanswer ok\nshow\nanswer ok\n",
         {"show dialog: not running", "box \"Can't find 3d input device.\" \"Quality Proof Failed\" -> OK",
          "show dialog: not running", "box \"Uhmmm..A cat ate the Tumblecap?\" \"No Tumblecap found!\" -> OK",
          "exit 0"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.script);
        const ScriptOutcome outcome = run(test.script, test.driver);
        EXPECT_EQ(outcome.error, std::nullopt);
        EXPECT_EQ(lines, test.trace);
        // The message calls front() on the list, which is valid because the streamed part is
        // evaluated only when the check fails, that is, when the list has an entry.
        EXPECT_TRUE(filesBelow(".").empty()) << filesBelow(".").front();
    }
}

TEST_F(ScriptSessionTest, TheSettingsAreSavedHoweverTheDialogEnds)
{
    struct Case {
        std::string script;
        Lines boxes;
    };
    // The boxes are what tells the endings apart. With menu 32774 answered no, the program stays
    // up and the script runs out; the runner then asks for the exit itself and answers yes, which
    // gives the No line followed by the Yes line.
    const std::vector<Case> cases = {
        {"menu 32774\nanswer yes\n", {exitQuestionYes}},
        {"close\nanswer yes\n", {exitQuestionYes}},
        // The dialog defines neither key as an ending: the script runs out and the runner exits.
        {"key escape\nkey enter\n", {exitQuestionYes}},
        {"menu 32774\nanswer no\n", {exitQuestionNo, exitQuestionYes}},
        // Minimised, the dialog hides; the runner brings it back to reach its menu.
        {"minimise\n", {exitQuestionYes}},
        {"minimise\nfront dialog\nmenu 32774\nanswer yes\n", {exitQuestionYes}},
        {"", {exitQuestionYes}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.script);
        // Emptied for each case, or the file saved by the case before would satisfy
        // settingsSaved().
        std::filesystem::remove_all(runDirectory / "Settings");
        std::filesystem::create_directories(runDirectory / "Settings");
        const ScriptOutcome outcome = run(test.script);
        EXPECT_EQ(outcome.error, std::nullopt);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(linesStartingWith("box "), test.boxes);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "exit 0");
        EXPECT_TRUE(settingsSaved());
    }
}

// Reads the bytes unchanged, so line endings count in the comparisons. The temporary stream lives
// until the end of the statement, long enough for its buffer to be copied. A file that cannot be
// opened gives an empty string.
std::string readFile(const std::filesystem::path& file)
{
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// A first start on the stand-in desktop, with the plug-ins the launcher installs there, writes the
// factory copy and the user's settings exactly as pinned: nothing meant for another desktop leaks in.
TEST_F(ScriptSessionTest, AFirstStartWithTheLaunchersPluginsWritesThePinnedSettings)
{
    const std::filesystem::path source(ORBIDESK_SOURCE_DIR);
    // Has to precede the run: it puts the launcher's plug-ins into the run folder, and the pinned
    // settings are those of a start with them present.
    const auto prepared = prepareRunDirectory(runDirectory, std::filesystem::path(ORBIDESK_BINARY_DIR) / "plugins",
                                              LaunchOptions{}.outlook);
    ASSERT_TRUE(prepared) << prepared.error();
    const ScriptOutcome outcome = run("");
    EXPECT_EQ(outcome.error, std::nullopt);
    // A fatal check, because the next line takes front() of the same list.
    ASSERT_TRUE(settingsSaved());
    EXPECT_EQ(readFile(runDirectory / filesBelow("Settings").front()),
              readFile(source / "tests" / "fixtures" / "settings" / "first_start_stand_in_desktop.pdk"));
    EXPECT_EQ(readFile(runDirectory / "factory.pdk"), readFile(source / "ui" / "resources" / "factory.pdk"));
}

TEST_F(ScriptSessionTest, AMessageBoxAtExitAfterTheScriptRanOutIsReportedAndShutdownStillHappens)
{
    installPlugin("PsNudge.dll");
    // Without the Settings folder the save at exit fails and opens a message box. The script has
    // one command and no answer for it, so the box finds nothing to close it.
    std::filesystem::remove_all(runDirectory / "Settings");
    const ScriptOutcome outcome = run("start gsview\n");
    ASSERT_TRUE(outcome.error.has_value());
    // The error names the script but no line, since the box came after the last command had run.
    EXPECT_TRUE(outcome.error->starts_with("t.script: Modal window \"OOOOPS\"")) << *outcome.error;
    EXPECT_NE(outcome.error->find("no scripted action is left"), std::string::npos) << *outcome.error;
    // The way down went on after the save: the plug-ins were unloaded and COM uninitialised.
    void* stillLoaded = dlopen((runDirectory / "Plugins" / "PsNudge.dll").c_str(), RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD returns a handle only for a library that is already loaded, so null shows the
    // plug-in is gone. A handle that is returned counts as one more reference, which the dlclose
    // below gives back.
    EXPECT_EQ(stillLoaded, nullptr);
    if (stillLoaded != nullptr)
        dlclose(stillLoaded);
    EXPECT_EQ(platform::comInitializationDepth(), 0);
    EXPECT_EQ(lines.back(), "exit 0");

    // A script that answers the box itself ends without an error.
    const ScriptOutcome answered = run("menu 32774\nanswer yes\nwait 100\nanswer ok\n");
    EXPECT_EQ(answered.error, std::nullopt);
    // The folder is still missing in this second run, so the same box appears. The wait lets the
    // confirmed exit get as far as the save; the last answer then closes the box.
    EXPECT_EQ(linesStartingWith("box \"Can not save"),
              Lines{"box \"Can not save settings because of path error\" \"OOOOPS\" -> OK"});
}

TEST_F(ScriptSessionTest, WithAnEmptyPluginFolderTheBuiltInsAreListedInOrder)
{
    const ScriptOutcome outcome = run("show\napp 1\nshow\napp 2\nshow\napp 3\nshow\napp 4\nshow\n");
    EXPECT_EQ(
        linesStartingWith("show dialog: application"),
        (Lines{"show dialog: application \"Microsoft Excel\"", "show dialog: application \"Microsoft PowerPoint\"",
               "show dialog: application \"Microsoft Word\"", "show dialog: application \"Netscape Navigator\""}));
    EXPECT_EQ(outcome.error, "t.script:8: the application list has no entry 4");
    EXPECT_TRUE(settingsSaved()) << "a runtime error still ends the program in order";
    EXPECT_EQ(lines.back(), "exit 0");
}

TEST_F(ScriptSessionTest, ShowListsTheApplicationsAndAppChoosesOneByItsName)
{
    const ScriptOutcome outcome = run("show\napp \"Netscape Navigator\"\nshow\napp \"Netscape\"\n");
    const std::string list =
        "show dialog: list 0 \"Microsoft Excel\", 1 \"Microsoft PowerPoint\", 2 \"Microsoft Word\", "
        "3 \"Netscape Navigator\"";
    // The list is the same in both shows: choosing an application changes the current one and not
    // the order.
    EXPECT_EQ(linesStartingWith("show dialog: list"), (Lines{list, list}));
    EXPECT_EQ(
        linesStartingWith("show dialog: application"),
        (Lines{"show dialog: application \"Microsoft Excel\"", "show dialog: application \"Netscape Navigator\""}));
    // The whole name: a part of one is none.
    EXPECT_EQ(outcome.error, "t.script:4: the application list has no entry \"Netscape\" (it has: Microsoft Excel, "
                             "Microsoft PowerPoint, Microsoft Word, Netscape Navigator)");
}

TEST_F(ScriptSessionTest, CapEventsWithAPaceLeaveThatTimeBetweenThem)
{
    // Each run starts a fresh desktop, whose clock starts at 0.
    const auto timeTaken = [this](const std::string& script) {
        // run() resets the clock before the script starts, so the time read afterwards is what
        // this script took, including the exit.
        EXPECT_EQ(run(script).error, std::nullopt);
        return platform::now();
    };
    // As long as the same events with the waits written out between them; longer than without.
    const std::uint64_t paced = timeTaken("cap 0 0 300 0 0 0 x4 every 20\n");
    EXPECT_EQ(paced, timeTaken("cap 0 0 300 0 0 0\nwait 20\ncap 0 0 300 0 0 0\nwait 20\ncap 0 0 300 0 0 0\nwait 20\n"
                               "cap 0 0 300 0 0 0\n"));
    // Four events have three gaps between them, so a pace of 20 adds at least 3 * 20 = 60; no wait
    // follows the last event.
    EXPECT_GE(paced, 3u * 20);
    EXPECT_LT(timeTaken("cap 0 0 300 0 0 0 x4\n"), paced);
}

TEST_F(ScriptSessionTest, APluginApplicationInFrontGetsItsKeystrokesFromTheCap)
{
    // Copied before the run, because the application list that app 4 picks from is filled when the
    // program starts.
    installPlugin("PsNudge.dll");
    // Ghostview is the first plug-in, behind the four built-ins; its match sees gsview in front at a tick.
    // Rates at the top of their sliders act on every event.
    const ScriptOutcome outcome = run("start gsview\n"
                                      "front gsview\n"
                                      "wait 100\n"
                                      "app 4\n"
                                      "rate Z 20\n"
                                      "rate B 20\n"
                                      "front gsview\n"
                                      "cap 0 0 300 0 0 0 x2\n"
                                      "cap 0 0 0 0 -300 0\n"
                                      "show\n");
    EXPECT_EQ(outcome.error, std::nullopt);
    // Two pushes on Z give two presses of the down key (40), and one negative push on B gives one
    // of page up (33). In lParam the low word is the repeat count 1, the next byte the scan code,
    // 0x50 or 0x49, and 0x01000000 marks an extended key. A key-up adds the two top bits, which
    // turns 0x01500001 into 0xC1500001.
    EXPECT_EQ(linesStartingWith("post "),
              (Lines{
                  "post gsview gsview_img_class \"GSview\" WM_KEYDOWN wParam=40 lParam=0x01500001",
                  "post gsview gsview_img_class \"GSview\" WM_KEYUP wParam=40 lParam=0xC1500001",
                  "post gsview gsview_img_class \"GSview\" WM_KEYDOWN wParam=40 lParam=0x01500001",
                  "post gsview gsview_img_class \"GSview\" WM_KEYUP wParam=40 lParam=0xC1500001",
                  "post gsview gsview_img_class \"GSview\" WM_KEYDOWN wParam=33 lParam=0x01490001",
                  "post gsview gsview_img_class \"GSview\" WM_KEYUP wParam=33 lParam=0xC1490001",
              }));
    EXPECT_EQ(linesStartingWith("show gsview"), (Lines{"show gsview: page -1 line 2 column 0"}));
}

TEST_F(ScriptSessionTest, ExcelIsZoomedAndScrolledThroughItsAutomationObject)
{
    // The second number of a cap command is Y and the third is Z. Y zooms Excel and Z scrolls it,
    // so the two halves of the script are told apart by put and call lines.
    const ScriptOutcome outcome = run("start excel\n"
                                      "front excel\n"
                                      "cap 0 300 0 0 0 0 x2\n"
                                      "options Y threshold 20 close ok\n"
                                      "cap 0 0 400 0 0 0 x11\n"
                                      "show\n");
    EXPECT_EQ(outcome.error, std::nullopt);
    EXPECT_EQ(linesStartingWith("put ").size(), 2u) << "the raised threshold keeps Y from zooming on Z's events";
    // One push of 300 raises the zoom from 100 by 2.47712125472, which is log10(300). The second
    // push adds the same again and gives the 104.954242509439 shown at the end.
    EXPECT_EQ(linesStartingWith("put ").front(), "put excel ActiveWindow.Zoom = 102.47712125472");
    // Eleven Z events lead to a single scroll by one row, from row 1 to row 2, unlike Y, where
    // each of the two pushes zoomed.
    EXPECT_EQ(linesStartingWith("call "), (Lines{"call excel ActiveWindow.SmallScroll(1)"}));
    EXPECT_EQ(linesStartingWith("show excel"), (Lines{"show excel: zoom 104.954242509439% row 2 column 1"}));
}

TEST_F(ScriptSessionTest, TheMovingAxisLightsItsLabelWhileTheDialogIsInFront)
{
    // The sixth number is C. Its second push finds C lit already and adds no line; the push of
    // -700 on Y moves the light, so the sign does not matter. With the dialog no longer in front,
    // the push on X changes nothing and Y is still lit at the end.
    const ScriptOutcome outcome = run("front dialog\n"
                                      "cap 0 0 0 0 0 400\n"
                                      "cap 0 0 0 0 0 300\n"
                                      "cap 0 -700 0 0 0 0\n"
                                      "front none\n"
                                      "cap 500 0 0 0 0 0\n"
                                      "show\n");
    EXPECT_EQ(outcome.error, std::nullopt);
    EXPECT_EQ(linesStartingWith("lit "), (Lines{"lit C", "lit Y"})) << "only changes are traced; behind, nothing";
    EXPECT_EQ(linesStartingWith("show dialog: lit"), (Lines{"show dialog: lit Y"}));
}

TEST_F(ScriptSessionTest, TheOptionsDialogSetsThresholdAndSwapHoweverItIsClosed)
{
    // Y zooms Excel; with the threshold raised to 200 a push of 150 does nothing, and with the sign
    // swapped a push forward zooms out.
    for (const char* close : {"ok", "escape", "closebox"}) {
        SCOPED_TRACE(close);
        const ScriptOutcome outcome = run(std::string("start excel\n"
                                                      "options Y threshold 10 swap on close ") +
                                          close +
                                          "\n"
                                          "cap 0 150 0 0 0 0\n"
                                          "cap 0 300 0 0 0 0\n");
        EXPECT_EQ(outcome.error, std::nullopt);
        // One line proves both settings. Had the threshold not been taken over, the push of 150
        // would have zoomed as well; had the swap been lost, 300 would have given 102.47712125472.
        // The expected value is 100 - log10(300).
        EXPECT_EQ(linesStartingWith("put "), (Lines{"put excel ActiveWindow.Zoom = 97.5228787452803"}));
    }
}

TEST_F(ScriptSessionTest, RuntimeErrorsNameTheLineAndTheProgramStillEndsInOrder)
{
    struct Case {
        std::string script;
        std::string error;
    };
    // Each error starts with the script name and the line of the failing command, counted from 1.
    // Menu 32777 opens a file dialog, which is no message box, so answer finds none. Menu 32774
    // opens the exit question, whose buttons include Yes and No but not OK.
    const std::vector<Case> cases = {
        {"start excel\nstart spreadsheet",
         "t.script:2: no application \"spreadsheet\" (there are: navigator, gsview, ie5, acrobat, netscape-mail, "
         "outlook97, outlook2000, excel, word, powerpoint)"},
        {"answer yes", "t.script:1: no message box is open"},
        {"options A close ok", "t.script:1: no options dialog opened for the A axis (has it a function?)"},
        {"function X 6", "t.script:1: the X function list has no entry 6"},
        {"menu 4242", "t.script:1: the menu has no command 4242"},
        {"menu 32777\nanswer ok", "t.script:2: no message box is open"},
        {"menu 32774\nanswer ok", "t.script:2: the message box has no OK button"},
        // The exit is confirmed and its timer given time: nothing is left to take the last command.
        {"menu 32774\nanswer yes\nwait 100\nshow", "t.script:4: the program ended before this command"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.script);
        std::filesystem::remove_all(runDirectory / "Settings");
        std::filesystem::create_directories(runDirectory / "Settings");
        const ScriptOutcome outcome = run(test.script);
        EXPECT_EQ(outcome.error, test.error);
        // The failing command ends the script but not the program, which still has to save on its
        // way out.
        EXPECT_TRUE(settingsSaved());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "exit 0");
        // In the case where OK is refused, the exit question is still open when the error arises.
        // The runner has to close it too, or it would be left on the desktop.
        EXPECT_EQ(platform::topmostMessageBox(), nullptr);
    }
}

TEST_F(ScriptSessionTest, TheBundledDemoShowsTheMainJob)
{
    // directory_iterator does not descend into subfolders, so this takes the libraries at the top
    // level. The one in outlook2000 is copied separately below.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(ORBIDESK_BINARY_DIR) / "plugins"))
        if (entry.path().extension() == ".dll")
            installPlugin(entry.path().filename().c_str());
    std::filesystem::copy_file(std::filesystem::path(ORBIDESK_BINARY_DIR) / "plugins" / "outlook2000" / "outlook.dll",
                               runDirectory / "Plugins" / "outlook.dll");
    const std::string demo = std::string(ORBIDESK_SOURCE_DIR) + "/desktop/scripts/demo.script";
    // The demo is parsed from its file, so run() cannot be used. Its steps are repeated here:
    // reset first, then run, then store the trace in the member that the helpers read.
    platform::resetDesktop();
    desktop::Trace trace;
    const ScriptOutcome outcome = runScript(desktop::parseScriptFile(demo), demo, Mode::Present, trace);
    lines = trace.lines();

    EXPECT_EQ(outcome.error, std::nullopt);
    // Looks for the whole line anywhere in the trace, so the checks below say that something
    // happened but not in which order.
    const auto has = [this](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // A sample from each kind of result: zooms through automation, scrolls, posted keys, the lit
    // label, a changed setting and the exit question.
    for (const std::string& line : Lines{
             "put excel ActiveWindow.Zoom = 102.47712125472",
             "call excel ActiveWindow.SmallScroll(1)",
             "put word ActiveWindow.ActivePane.View.Zoom.Percentage = 97",
             "put powerpoint ActiveWindow.View.Zoom = 102",
             "post gsview gsview_img_class \"GSview\" WM_KEYDOWN wParam=40 lParam=0x01500001",
             "post acrobat Afx:400000:8 \"\" WM_KEYDOWN wParam=33 lParam=0x01490001",
             "call excel ActiveWindow.LargeScroll(0, 0, 0, -1)",
             "lit C",
             "show dialog: X \"Strong  Left/Right \" 90 %",
             exitQuestionYes,
         })
        EXPECT_TRUE(has(line)) << line;
    EXPECT_EQ(lines.back(), "exit 0");
    EXPECT_TRUE(settingsSaved());
}

TEST_F(ScriptSessionTest, ABurstIsHandledAsItsNewestEventWhileRepeatedCapsAreHandledOneByOne)
{
    // Excel's Y zooms on every event it handles.
    struct Case {
        std::string motion;
        std::size_t zooms;
    };
    // Both motions consist of four pushes of 300 on Y. With x4 each is handled before the next and
    // zooms once; in a burst they are waiting together, and one zoom comes out.
    const Case cases[] = {
        {"cap 0 300 0 0 0 0 x4", 4},
        {"burst 4 0 300 0 0 0 0", 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.motion);
        const ScriptOutcome outcome = run("start excel\n" + test.motion + "\n");
        EXPECT_EQ(outcome.error, std::nullopt);
        EXPECT_EQ(linesStartingWith("put excel ActiveWindow.Zoom").size(), test.zooms);
    }
}

// Excel's Y zooms on every event; each zoom first reads the zoom, then writes it.
TEST_F(ScriptSessionTest, AnOfficeCallThatFailsOrRaisesCostsOnlyThatEvent)
{
    // Four pushes are made and two of them zoom. The failure takes the first push and is then used
    // up, so the second gives 102.47712125472; the raised error likewise takes the third, and the
    // fourth continues from there to 104.954242509439.
    const ScriptOutcome outcome = run("start excel\n"
                                      "fail excel Zoom\n"
                                      "cap 0 300 0 0 0 0 x2\n"
                                      "raise excel Zoom\n"
                                      "cap 0 300 0 0 0 0 x2\n"
                                      "show\n");
    EXPECT_EQ(outcome.error, std::nullopt);
    EXPECT_EQ(
        linesStartingWith("put excel ActiveWindow.Zoom"),
        (Lines{"put excel ActiveWindow.Zoom = 102.47712125472", "put excel ActiveWindow.Zoom = 104.954242509439"}));
    // The final zoom is that of two pushes, so a lost event is neither made up for later nor
    // counted in the zoom.
    EXPECT_EQ(linesStartingWith("show excel"), (Lines{"show excel: zoom 104.954242509439% row 1 column 1"}));
    EXPECT_EQ(lines.back(), "exit 0");

    struct Case {
        std::string script;
        std::string error;
    };
    // A fault can be set only on a running application that has automation objects and a member of
    // that name. The three scripts break these conditions one at a time: a misspelt member, an
    // application without automation, and one that was not started.
    const Case refused[] = {
        {"start excel\nfail excel Zooom\n", "t.script:2: \"excel\" has no automation member \"Zooom\""},
        {"start gsview\nraise gsview Zoom\n", "t.script:2: \"gsview\" has no automation objects"},
        {"fail word Next\n", "t.script:1: \"word\" is not running"},
    };
    for (const Case& each : refused) {
        SCOPED_TRACE(each.script);
        EXPECT_EQ(run(each.script).error, each.error);
    }
}

TEST_F(ScriptSessionTest, FileDialogsAreAnsweredByTheScript)
{
    // The name given to file may contain spaces: the rest of the line is taken. It is relative and
    // ends up in the run folder.
    const ScriptOutcome saved = run("menu 32779\n"
                                    "file my settings.pdk\n"
                                    "menu 32777\n"
                                    "file cancel\n");
    EXPECT_EQ(saved.error, std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(runDirectory / "my settings.pdk"));
    // The copy saved by name lies outside Settings, so the single-file rule of settingsSaved()
    // still holds.
    EXPECT_TRUE(settingsSaved());

    // The script ends while the file dialog is open, and a modal dialog would otherwise keep the
    // program from exiting.
    const ScriptOutcome stillOpen = run("menu 32777\n");
    EXPECT_EQ(stillOpen.error, std::nullopt) << "the runner cancels a file dialog left open";
    EXPECT_EQ(lines.back(), "exit 0");
}

}  // namespace
