// The whole program driven end to end by desktop scripts, as `orbidesk --script` runs it: the trace of
// what the stand-ins, the message boxes and the dialog went through, and what was left in the run folder.

#include "AppTestSupport.h"

#include "app/launch/ScriptSession.h"
#include "desktop/script/ScriptParser.h"
#include "platform/com/apartment.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Mode = desktop::SubstituteDriver::Mode;
using Lines = std::vector<std::string>;

// The trace lines are compared whole, so these must match the box's texts and the chosen button
// exactly.
const std::string exitQuestionYes = "box \"Are you sure to quit?\" \"Why you want to leave so early??\" -> Yes";
const std::string exitQuestionNo = "box \"Are you sure to quit?\" \"Why you want to leave so early??\" -> No";

// Each test calls run() with a script text, then checks the returned outcome, the trace kept in
// `lines` and the files left in the temporary run folder. A further run() replaces the trace of
// the one before.
class ScriptSessionTest : public apptest::TemporaryRunDirectoryTest {
protected:
    void TearDown() override
    {
        // Closes whatever COM initializations a run left open, so that the next test in this
        // process starts from a depth of zero.
        while (platform::comInitializationDepth() > 0)
            CoUninitialize();
        TemporaryRunDirectoryTest::TearDown();
    }

    // Runs the script text once; the trace lines land in `lines`.
    ScriptOutcome run(const std::string& script, Mode driver = Mode::Present)
    {
        // The tests with case tables call run() several times, so each run starts from a fresh
        // desktop.
        platform::resetDesktop();
        std::istringstream text(script);
        desktop::Trace trace;
        // The name given here is the one that prefixes runtime errors, as in "t.script:8: ...".
        const ScriptOutcome outcome = runScript(desktop::parseScript(text, "t.script"), "t.script", driver, trace);
        lines = trace.lines();
        return outcome;
    }

    void installPlugin(const char* library)
    {
        std::filesystem::copy_file(std::filesystem::path(ORBIDESK_BINARY_DIR) / "plugins" / library,
                                   runDirectory / "Plugins" / library);
    }

    // Keeps the trace's order, so comparing the result also checks the sequence of the lines.
    Lines linesStartingWith(const std::string& prefix) const
    {
        Lines found;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                     [&](const std::string& line) { return line.starts_with(prefix); });
        return found;
    }

    bool settingsSaved() const
    {
        // The folder between "Settings" and the file depends on who runs the test, so the path is
        // checked by its ending. A second file anywhere below "Settings" makes this false.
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
    // The absent driver brings up one box, so one answer is enough. The failing service brings up
    // two in turn, so its script shows and answers twice.
    const std::vector<Case> cases = {
        {Mode::Absent, "show\nanswer ok\n",
         {"show dialog: not running", "box \"Uhmmm..A cat ate the Tumblecap?\" \"No Tumblecap found!\" -> OK",
          "exit 0"}},
        {Mode::ServiceFailing, "show\nanswer ok\nshow\nanswer ok\n",
         {"show dialog: not running", "box \"Can't find 3d input device.\" \"Quality Proof Failed\" -> OK",
          "show dialog: not running", "box \"Uhmmm..A cat ate the Tumblecap?\" \"No Tumblecap found!\" -> OK",
          "exit 0"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.script);
        const ScriptOutcome outcome = run(test.script, test.driver);
        EXPECT_EQ(outcome.error, std::nullopt);
        // The full trace is compared, so an extra box or a dialog that opened after all would fail
        // the case.
        EXPECT_EQ(lines, test.trace);
        // This covers the whole run folder, so a factory file would be noticed as well as user
        // settings. The streamed front() is evaluated only on failure, when the list is not empty.
        EXPECT_TRUE(filesBelow(".").empty()) << filesBelow(".").front();
    }
}

TEST_F(ScriptSessionTest, TheSettingsAreSavedHoweverTheDialogEnds)
{
    struct Case {
        std::string script;
        Lines boxes;
    };
    // Answering No keeps the dialog open. The script then runs out and the runner's own exit asks
    // again, which is why that case expects two questions. The empty script reaches that exit
    // directly and expects one.
    const std::vector<Case> cases = {
        {"menu 32774\nanswer yes\n", {exitQuestionYes}},
        {"close\nanswer yes\n", {exitQuestionYes}},
        // The dialog defines neither key as an ending: the script runs out and the runner exits.
        {"key escape\nkey enter\n", {exitQuestionYes}},
        {"menu 32774\nanswer no\n", {exitQuestionNo, exitQuestionYes}},
        {"", {exitQuestionYes}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.script);
        // Removes the file of the previous case, which settingsSaved() would otherwise accept as
        // this one's. "Settings" itself must be made again, because saving creates only the user's
        // folder inside it.
        std::filesystem::remove_all(runDirectory / "Settings");
        std::filesystem::create_directories(runDirectory / "Settings");
        const ScriptOutcome outcome = run(test.script);
        EXPECT_EQ(outcome.error, std::nullopt);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(linesStartingWith("box "), test.boxes);
        // Stops the test before back() could be called on an empty trace.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "exit 0");
        EXPECT_TRUE(settingsSaved());
    }
}

TEST_F(ScriptSessionTest, WithAnEmptyPluginFolderTheBuiltInsAreListedInOrder)
{
    // Entries count from 0, so the first show reports entry 0 and "app 1" to "app 3" select the
    // other three built-ins. "app 4" stands on the script's eighth line and stops the run, so the
    // last show leaves no trace line.
    const ScriptOutcome outcome = run("show\napp 1\nshow\napp 2\nshow\napp 3\nshow\napp 4\nshow\n");
    EXPECT_EQ(linesStartingWith("show dialog: application"),
              (Lines{"show dialog: application \"Microsoft Excel\"", "show dialog: application \"Microsoft PowerPoint\"",
                     "show dialog: application \"Microsoft Word\"", "show dialog: application \"Netscape Navigator\""}));
    EXPECT_EQ(outcome.error, "t.script:8: the application list has no entry 4");
    EXPECT_TRUE(settingsSaved()) << "a runtime error still ends the program in order";
    EXPECT_EQ(lines.back(), "exit 0");
}

}  // namespace
