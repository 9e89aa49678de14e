#include "settings/SettingsCommands.h"

#include "platform/dialog/MessageBox.h"
#include "platform/input/UserInput.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"
#include "tests/settings/FactoryConfiguration.h"
#include "tests/settings/SettingsText.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace {

// The main dialog as the commands see it: a real window to own the boxes, a selection, and a count of
// redisplays.
class FakeDialog : public SettingsCommandTarget {
public:
    FakeDialog()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = "SettingsCommandsTestDialog";
        RegisterClassA(&windowClass);
        window = CreateWindowExA(0, "SettingsCommandsTestDialog", "Settings", 0, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~FakeDialog() { DestroyWindow(window); }

    HWND commandWindow() const override { return window; }
    int selectedApplication() const override { return selection; }
    void onApplicationChanged() override { ++redisplays; }

    HWND window = nullptr;
    // An index into the registry's handlers; -1 means that nothing is selected.
    int selection = -1;
    int redisplays = 0;
};

// Answers file dialogs from a script. Like the platform's dialog it makes the chosen file's folder the
// working directory and hands back the bare name.
class ScriptedFileChooser : public SettingsFileChooser {
public:
    std::optional<std::string> chooseFile(const Request& request) override
    {
        // Recorded before anything can fail, so cancelled and failing requests can be inspected
        // too.
        requests.push_back(request);
        // A dialog the test did not expect is raised as an error rather than passed off as a
        // cancel.
        if (answers.empty())
            throw std::logic_error("no file dialog answer scripted");
        // Copied before pop_front destroys the element. The inner optional is the user's answer:
        // empty means cancel.
        std::optional<std::filesystem::path> chosen = answers.front();
        answers.pop_front();
        if (!chosen)
            return std::nullopt;
        // The move comes before the scripted failure, so the command has a directory to restore
        // even when the dialog throws.
        std::filesystem::current_path(chosen->parent_path());
        if (failAfterMovingDirectory)
            throw std::runtime_error("file dialog failed");
        return chosen->filename().string();
    }

    // Used from front to back, one for each dialog; a path is the chosen file.
    std::deque<std::optional<std::filesystem::path>> answers;
    std::vector<Request> requests;
    bool failAfterMovingDirectory = false;
};

class SettingsCommandsTest : public testing::Test {
protected:
    // First, so that everything after it starts in it.
    TemporaryDirectory start{TemporaryDirectory::Use::WorkingFolder};
    // This body runs after the member initialisers below, so the store and the commands already
    // exist when the registry is filled. "Settings" has to exist for a save; without it the store
    // reports a path error.
    SettingsCommandsTest()
    {
        std::filesystem::create_directories(start.path() / "Settings");
        std::filesystem::create_directories(start.path() / "elsewhere");
        buildFactoryConfiguration(applications);
        applications.registry.setDefaultHandler(nullptr);
    }

    void answerNextBox(int answer)
    {
        platform::user::schedule([answer] { platform::user::answerMessageBox(answer); });
    }

    // The log may already hold records from before this test, so the first boxesBefore entries are
    // skipped. With 3 earlier boxes and 1 new one, the result is the fourth record alone.
    std::vector<platform::MessageBoxRecord> boxesShownSinceStart() const
    {
        std::vector<platform::MessageBoxRecord> log = platform::messageBoxLog();
        return std::vector<platform::MessageBoxRecord>(log.begin() + static_cast<std::ptrdiff_t>(boxesBefore),
                                                       log.end());
    }

    void expectInStartDirectory() const
    {
        // The start path is made canonical because current_path reports a path with symbolic links
        // resolved.
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(start.path()));
    }

    TestApplications applications;
    std::string factoryBytes = readBytes(factorySettingsSource());
    // The function hands out a view into factoryBytes. That string is declared earlier and so
    // destroyed later than the store, which keeps the view valid for the store's lifetime.
    SettingsStore store{applications.registry, "alice",
                        [this] { return std::optional<std::string_view>(factoryBytes); }};
    FakeDialog dialog;
    ScriptedFileChooser fileChooser;
    // Built from the four objects above, so it has to be declared after them.
    SettingsCommands commands{applications.registry, store, dialog, fileChooser};
    std::size_t boxesBefore = platform::messageBoxLog().size();
};

TEST_F(SettingsCommandsTest, LoadRestoresWhatSaveAsWrote)
{
    const std::filesystem::path chosen = std::filesystem::canonical(start.path() / "elsewhere") / "mine.pdk";
    // One answer for the save and one for the load, both naming the same file.
    fileChooser.answers = {chosen, chosen};
    CAppHandler& excel = *applications.registry.getHandler(0);

    commands.saveSettingsAs();
    expectInStartDirectory();
    ASSERT_EQ(fileChooser.requests.size(), 1u);
    EXPECT_FALSE(fileChooser.requests[0].open);
    EXPECT_EQ(fileChooser.requests[0].defaultExtension, nullptr);
    EXPECT_EQ(fileChooser.requests[0].initialName, "alice.pdk");
    EXPECT_EQ(fileChooser.requests[0].owner, dialog.window);
    // The expected bytes come from the same writer and the same registry, so this checks that the
    // command saves everything to the chosen file, not how the format looks.
    saveSettingsFile(start.path() / "expected.pdk", applications.registry);
    EXPECT_EQ(readBytes(chosen), readBytes(start.path() / "expected.pdk"));
    EXPECT_EQ(dialog.redisplays, 0);

    // Three values are spoiled after the save; the load has to bring back 3, 50 and true.
    excel.axisMap[0] = -1;
    excel.functions[4].threshold = 1;
    applications.registry.setAllowAppSwitch(false);
    answerNextBox(IDYES);
    commands.loadSettingsFromFile();
    expectInStartDirectory();

    ASSERT_EQ(fileChooser.requests.size(), 2u);
    EXPECT_TRUE(fileChooser.requests[1].open);
    EXPECT_STREQ(fileChooser.requests[1].defaultExtension, "pdk");
    EXPECT_EQ(fileChooser.requests[1].initialName, "*.pdk");
    const auto shown = boxesShownSinceStart();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Are you sure to load?");
    EXPECT_EQ(shown[0].caption, "Information");
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(shown[0].owner, dialog.window);
    EXPECT_EQ(excel.axisMap[0], 3);
    EXPECT_EQ(excel.functions[4].threshold, 50u);
    EXPECT_TRUE(applications.registry.getAllowAppSwitch());
    EXPECT_EQ(dialog.redisplays, 1);
}

TEST_F(SettingsCommandsTest, LoadAnsweredNoOrCancelledChangesNothing)
{
    const std::filesystem::path chosen = start.path() / "elsewhere" / "other.pdk";
    // The file disagrees with the registry wherever the test looks: switch 0 against true, first
    // axis 0 against 3. A load that went ahead would show.
    writeBytes(chosen, settingsText({"Planodeck app settings", "[Allow Application switch]", "0",
                                     "[Default Receiving Application ]", "__NONE__", "[APPLICATION]", "Microsoft Excel",
                                     "0 0 0 0 0 0 ", "", "[ENDAPPLICATION]"}));
    CAppHandler& excel = *applications.registry.getHandler(0);
    // The first dialog chooses the file and the question is answered No; the second is cancelled.
    // One box answer is enough, because a cancel must not lead to the question.
    fileChooser.answers = {chosen, std::nullopt};

    answerNextBox(IDNO);
    commands.loadSettingsFromFile();
    expectInStartDirectory();
    commands.loadSettingsFromFile();
    expectInStartDirectory();

    EXPECT_TRUE(applications.registry.getAllowAppSwitch());
    EXPECT_EQ(excel.axisMap[0], 3);
    EXPECT_EQ(dialog.redisplays, 0);
    EXPECT_EQ(boxesShownSinceStart().size(), 1u) << "a cancelled file dialog asks nothing";
}

TEST_F(SettingsCommandsTest, SaveAsKeepsANameTypedWithoutExtension)
{
    const std::filesystem::path chosen = start.path() / "elsewhere" / "plain";
    fileChooser.answers = {chosen, std::nullopt};
    commands.saveSettingsAs();
    expectInStartDirectory();
    EXPECT_TRUE(std::filesystem::exists(chosen));
    EXPECT_FALSE(std::filesystem::exists(start.path() / "elsewhere" / "plain.pdk"));

    commands.saveSettingsAs();
    // Counts the entries of the folder: the 1 is "plain" from the first save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(start.path() / "elsewhere"),
                            std::filesystem::directory_iterator()),
              1)
        << "a cancelled save writes nothing";
    EXPECT_TRUE(boxesShownSinceStart().empty());
}

TEST_F(SettingsCommandsTest, SaveWritesWhatTheSaveAtExitWould)
{
    commands.saveSettings();
    expectInStartDirectory();
    saveSettingsFile(start.path() / "expected.pdk", applications.registry);
    // The user name given to the store becomes a folder below "Settings". The fixture does not
    // create it, so the save has to.
    EXPECT_EQ(readBytes(start.path() / "Settings" / "alice" / "appsettings.pdk"),
              readBytes(start.path() / "expected.pdk"));
    EXPECT_TRUE(fileChooser.requests.empty());
    EXPECT_TRUE(boxesShownSinceStart().empty());
}

TEST_F(SettingsCommandsTest, FailuresAreReportedAndTheStartDirectoryComesBack)
{
    // The pointer to member lets both commands go through the same steps.
    struct Case {
        const char* title;
        void (SettingsCommands::*command)();
        const char* failureText;
    };
    const Case cases[] = {
        {"load", &SettingsCommands::loadSettingsFromFile,
         "There was a problem! CPelvaneOfficeDlg::LoadSettingsfromFile "},
        {"save as", &SettingsCommands::saveSettingsAs, "There was a problem! CPelvaneOfficeDlg::LoadSettingsfromFile "},
    };
    fileChooser.failAfterMovingDirectory = true;
    for (const Case& c : cases) {
        // Refilled in each round, as the chooser uses up its answer before it throws.
        fileChooser.answers = {start.path() / "elsewhere" / "x.pdk"};
        // The log keeps growing from round to round, so the new box is counted from here.
        const std::size_t shownBefore = boxesShownSinceStart().size();
        answerNextBox(IDOK);
        (commands.*c.command)();
        expectInStartDirectory();
        const auto shown = boxesShownSinceStart();
        ASSERT_EQ(shown.size(), shownBefore + 1) << c.title;
        EXPECT_EQ(shown.back().text, c.failureText) << c.title;
        EXPECT_EQ(shown.back().caption, "Failed") << c.title;
        EXPECT_EQ(shown.back().type, static_cast<UINT>(MB_OK)) << c.title;
        EXPECT_EQ(shown.back().owner, dialog.window) << c.title;
    }
    EXPECT_EQ(dialog.redisplays, 0);
}

TEST_F(SettingsCommandsTest, SaveReportsAFailureRaisedWhileItRuns)
{
    // With the folder gone, the save shows the path error box, where the first scheduled action
    // throws.
    std::filesystem::remove(start.path() / "Settings");
    // The path error box is the one step of "Save Setting" that waits on the user; a failure raised
    // there is caught by the command.
    platform::user::schedule([] { throw std::runtime_error("the box could not be shown"); });
    // This second answer is for the failure box that the command shows after catching the
    // exception.
    answerNextBox(IDOK);
    commands.saveSettings();
    expectInStartDirectory();
    const auto shown = boxesShownSinceStart();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().text, "Can not save settings because of path error");
    EXPECT_EQ(shown.back().text, "There was a problem! CPelvaneOfficeDlg::SaveSettings");
    EXPECT_EQ(shown.back().caption, "Failed");
    EXPECT_EQ(shown.back().owner, dialog.window);
}

TEST_F(SettingsCommandsTest, CreateApplicationDefaultSettingsRestoresTheSelectedApplication)
{
    CAppHandler& word = *applications.registry.getHandler(2);
    CAppHandler& excel = *applications.registry.getHandler(0);
    // Both handlers get values unlike the factory ones: the restored one must lose them, the other
    // must keep them.
    setAxes(word, {1, 1, 1, 1, 1, 1});
    setFunction(word.functions[2], 7, 7, 0, false, "mine");
    setAxes(excel, {1, 1, 1, 1, 1, 1});
    applications.registry.setAllowAppSwitch(false);

    dialog.selection = -1;
    commands.createApplicationDefaultSettings();
    EXPECT_EQ(dialog.redisplays, 1) << "the dialog is redisplayed even without a selection";
    // Without a selection the command stops short of the factory file and only redisplays.
    EXPECT_FALSE(std::filesystem::exists(SettingsStore::factoryFileName));
    EXPECT_EQ(word.axisMap[0], 1);

    dialog.selection = 2;
    commands.createApplicationDefaultSettings();
    EXPECT_EQ(dialog.redisplays, 2);
    EXPECT_EQ(word.axisMap[0], 0);
    EXPECT_EQ(word.axisMap[2], 3);
    EXPECT_STREQ(word.functions[2].text, "");
    EXPECT_EQ(word.functions[2].threshold, 50u);
    EXPECT_TRUE(word.functions[2].swapSign);
    EXPECT_EQ(excel.axisMap[0], 1) << "other applications keep their settings";
    EXPECT_TRUE(applications.registry.getAllowAppSwitch());
    // The restore goes by way of this file, which is left behind with exactly the bytes the store
    // was given.
    EXPECT_EQ(readBytes(SettingsStore::factoryFileName), factoryBytes);
    EXPECT_TRUE(boxesShownSinceStart().empty()) << "no confirmation";
}

}  // namespace
