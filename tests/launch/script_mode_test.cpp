// The launcher's --script mode: reading the file, the trace on one stream, errors on the other, and
// the exit code.

#include "tests/support/AppTestSupport.h"

#include "launch/ScriptMode.h"
#include "platform/com/Apartment.h"

#include <fstream>
#include <sstream>

namespace {

using Mode = desktop::SubstituteDriver::Mode;

// A test writes a script file, hands its path to ScriptMode::load() and, if that gives a mode,
// calls run() on it with separate streams for trace and errors.
class ScriptModeTest : public apptest::TemporaryRunDirectoryTest {
protected:
    void TearDown() override
    {
        // A loop, since more than one initialization may be outstanding; COM must be back at depth
        // 0 before the next test.
        while (platform::comInitializationDepth() > 0)
            CoUninitialize();
        TemporaryRunDirectoryTest::TearDown();
    }

    std::string writeScript(const std::string& text)
    {
        const std::string path = (runDirectory / "t.script").string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // load() reads it.
        std::ofstream(path) << text;
        return path;
    }

    std::ostringstream output;
    std::ostringstream errors;
};

TEST_F(ScriptModeTest, AScriptThatIsNoScriptIsRefusedBeforeAnythingRuns)
{
    const std::string path = writeScript("start excel\ncap 1 2 3\n");
    EXPECT_FALSE(ScriptMode::load(path, errors));
    EXPECT_EQ(errors.str(), path + ":2: expected six axis values X Y Z A B C\n");

    std::ostringstream missing;
    EXPECT_FALSE(ScriptMode::load((runDirectory / "none.script").string(), missing));
    EXPECT_NE(missing.str().find("none.script:0: expected a readable script file"), std::string::npos);
}

TEST_F(ScriptModeTest, TheTraceGoesToTheOutputAndARuntimeErrorMakesTheExitCodeNonZero)
{
    struct Case {
        std::string script;
        int exitCode;
        std::string errors;
    };
    const Case cases[] = {
        {"start word\nshow\n", 0, ""},
        {"start word\nshow\nstop excel\n", 1, ":3: \"excel\" is not running\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.script);
        // The streams and the desktop outlive a case, so both are cleared; otherwise the second
        // case would also see the first one's text.
        platform::resetDesktop();
        output.str("");
        errors.str("");
        const std::string path = writeScript(test.script);
        const auto mode = ScriptMode::load(path, errors);
        ASSERT_TRUE(mode);
        EXPECT_EQ(mode->run(Mode::Present, output, errors), test.exitCode);
        EXPECT_EQ(errors.str(), test.errors.empty() ? "" : path + test.errors);
        EXPECT_NE(output.str().find("show word: zoom 100% page 1 line 1\n"), std::string::npos);
        // The trace carries the program's own exit code, which stays 0 even where run() returns 1
        // for the script's error.
        EXPECT_TRUE(output.str().ends_with("exit 0\n")) << output.str();
    }
}

TEST_F(ScriptModeTest, AMessageBoxLeftUnansweredAtExitMakesTheExitCodeNonZero)
{
    // Without a "Settings" folder the save at exit says so in a box, and the script has run out by then.
    std::filesystem::remove_all(runDirectory / "Settings");
    const std::string path = writeScript("start word\n");
    const auto mode = ScriptMode::load(path, errors);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->run(Mode::Present, output, errors), 1);
    EXPECT_TRUE(errors.str().starts_with(path + ": Modal window \"OOOOPS\"")) << errors.str();
    EXPECT_TRUE(output.str().ends_with("exit 0\n")) << output.str();
}

}  // namespace
