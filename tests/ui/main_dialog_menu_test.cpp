// The main dialog's menu bar: About, "Get More!", Help and the settings commands, which the dialog
// hands to whatever settings implementation it was given.

#include "MainDialogTestSupport.h"

#include "platform/shell/Shell.h"
#include "ui/MainDialogSettings.h"
#include "ui/PluginPageAddress.h"

#include <optional>

namespace maindialogtest {
namespace {

// Records which settings step ran, with what the dialog showed at that moment.
class RecordingSettings : public MainDialogSettings {
public:
    // The dialog pointer is null for the factory step, which is not handed a dialog. For the four
    // menu commands it is the address of the dialog passed in, so a test can compare it with its
    // own.
    struct Call {
        std::string step;
        CPelvaneOfficeDlg* dialog;
    };

    // The registry is kept by reference and must outlive this object; the tests pass the fixture's
    // registry.
    explicit RecordingSettings(AppRegistry& registry) : registry(registry) {}

    // Besides recording the call, this assigns function 1 to X of the first handler. A dialog that
    // selected its first application before this step would still show the old assignment, so the
    // order becomes visible on the controls.
    void applyFactoryDefaults() override
    {
        calls.push_back({"applyFactoryDefaults", nullptr});
        // Read while the step runs, because a later look would find the application the dialog has
        // selected by then. The field also starts as null, so a null here proves something only
        // together with the recorded call.
        currentWhenFactoryApplied = registry.getCurrentHandler();
        // What the factory settings would do to an unconfigured handler.
        if (CAppHandler* first = registry.getHandler(0))
            first->axisMap[0] = 1;
    }
    void loadSettingsFromFile(CPelvaneOfficeDlg& dialog) override { calls.push_back({"load", &dialog}); }
    void saveSettings(CPelvaneOfficeDlg& dialog) override { calls.push_back({"save", &dialog}); }
    void saveSettingsAs(CPelvaneOfficeDlg& dialog) override { calls.push_back({"saveAs", &dialog}); }
    void createApplicationDefaultSettings(CPelvaneOfficeDlg& dialog) override
    {
        calls.push_back({"defaults", &dialog});
        // The selection is taken at the moment of the call, so it tells which application the
        // command would act on.
        selectionSeen = dialog.selectedApplication();
    }

    AppRegistry& registry;
    std::vector<Call> calls;
    CAppHandler* currentWhenFactoryApplied = nullptr;
    // Empty until the defaults step has run, which keeps "never called" apart from a real index
    // such as 0.
    std::optional<int> selectionSeen;
};

using MainDialogMenuTest = MainDialogTest;

// The handler is added without an axis map, so the assignment of X can only come from the factory
// step. Its rate of 4 puts the slider at 20 - 4 = 16, and 16 steps of 5 % give "80 %".
TEST_F(MainDialogMenuTest, FactoryDefaultsApplyAfterListingAndBeforeTheFirstSelection)
{
    addHandler("Sheet", {{"Zoom", 4}});
    RecordingSettings settings(registry);
    open(&settings);

    ASSERT_EQ(settings.calls.size(), 1u);
    EXPECT_EQ(settings.calls[0].step, "applyFactoryDefaults");
    EXPECT_EQ(settings.currentWhenFactoryApplied, nullptr);
    // The first selection shows what the factory step assigned.
    EXPECT_EQ(shown(0), (AxisShown{1, 16, "80 %"}));
}

TEST_F(MainDialogMenuTest, SettingsCommandsGoToTheirSteps)
{
    addHandler("Sheet", {{"Zoom", 4}});
    addHandler("Viewer", {{"Page", 4}});
    RecordingSettings settings(registry);
    open(&settings);
    // Picks the second application, so that the index seen at the end is 1 and cannot be confused
    // with the initial selection.
    ASSERT_TRUE(pick(applicationList, 1));

    const struct {
        UINT command;
        const char* step;
    } commands[] = {{32777, "load"}, {32778, "save"}, {32779, "saveAs"}, {32782, "defaults"}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.step);
        // Opening the dialog has already recorded the factory step, and the previous row has left
        // its own call. Without clearing, the count of 1 below could not show that a command runs
        // exactly one step.
        settings.calls.clear();
        ASSERT_TRUE(platform::user::chooseMenuCommand(window, command.command));
        platform::pumpMessages();
        ASSERT_EQ(settings.calls.size(), 1u);
        EXPECT_EQ(settings.calls[0].step, command.step);
        EXPECT_EQ(settings.calls[0].dialog, dialog.get());
    }
    // Checked after the loop because only the last row, 32782, runs the step that records a
    // selection.
    EXPECT_EQ(settings.selectionSeen, 1);
}

// Without a settings object the commands must neither crash nor ask anything. X keeps function 1,
// and its rate of 4 still shows as 20 - 4 = 16.
TEST_F(MainDialogMenuTest, WithoutSettingsTheSettingsCommandsDoNothing)
{
    auto& sheet = addHandler("Sheet", {{"Zoom", 4}}, {1, -1, -1, -1, -1, -1});
    open();

    for (UINT command : {32777u, 32778u, 32779u, 32782u})
        ASSERT_TRUE(platform::user::chooseMenuCommand(window, command));
    platform::pumpMessages();

    EXPECT_TRUE(platform::messageBoxLog().empty());
    EXPECT_EQ(sheet.axisMap[0], 1);
    EXPECT_EQ(shown(0), (AxisShown{1, 16, "80 %"}));
}

TEST_F(MainDialogMenuTest, AboutOpensANewModelessAboutBoxEachTime)
{
    open();

    ASSERT_TRUE(platform::user::chooseMenuCommand(window, 32776));
    platform::pumpMessages();
    HWND first = FindWindowA(nullptr, "About Vantorix Office");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IsWindowVisible(first));
    // The box is owned by the main dialog, so it stays above it, yet the dialog remains enabled as
    // it would not under a modal box.
    EXPECT_EQ(GetWindow(first, GW_OWNER), window);
    // Modeless: the main dialog still takes input.
    EXPECT_TRUE(IsWindowEnabled(window));

    ASSERT_TRUE(platform::user::chooseMenuCommand(window, 32776));
    platform::pumpMessages();
    HWND second = FindWindowA(nullptr, "About Vantorix Office");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(IsWindowVisible(second));
    // The search goes on behind the box just found. Finding no further window of that title means
    // the second command left one About box, not two.
    EXPECT_EQ(FindWindowExA(nullptr, second, nullptr, "About Vantorix Office"), nullptr);

    // Its Ok button destroys it; the main dialog goes on.
    ASSERT_TRUE(platform::user::click(second, 1045));
    EXPECT_FALSE(IsWindow(second));
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(MainDialogMenuTest, GetMoreAsksTheShellToOpenThePluginPage)
{
    open(nullptr, "plugins.example.test:8080");

    ASSERT_TRUE(platform::user::chooseMenuCommand(window, 32784));
    platform::pumpMessages();

    const auto requests = platform::shellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].owner, nullptr);
    EXPECT_EQ(requests[0].verb, "open");
    EXPECT_EQ(requests[0].file, "http://plugins.example.test:8080/software/win/office/plugins.html");
    EXPECT_EQ(requests[0].parameters, "");
    EXPECT_EQ(requests[0].directory, "");
    EXPECT_EQ(requests[0].show, SW_SHOWNORMAL);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(platform::helpRequests().empty());
}

// A path in place of a host gets no address from pluginPageAddress, and without an address the
// command must not reach the shell at all.
TEST_F(MainDialogMenuTest, GetMoreOpensNothingForAHostThatIsNoHost)
{
    open(nullptr, "C:\\Windows\\calc.exe");

    ASSERT_TRUE(platform::user::chooseMenuCommand(window, 32784));
    platform::pumpMessages();

    EXPECT_TRUE(platform::shellRequests().empty());
}

TEST_F(MainDialogMenuTest, TheDefaultPluginHostIsTheMakersSite)
{
    // Built here without a host argument, so that the constructor's own default is what gets
    // tested.
    dialog = std::make_unique<CPelvaneOfficeDlg>(registry, [] {});
    ASSERT_TRUE(dialog->Create(IDD_MAIN_DIALOG_ID, nullptr));

    ASSERT_TRUE(platform::user::chooseMenuCommand(dialog->m_hWnd, 32784));
    platform::pumpMessages();

    ASSERT_EQ(platform::shellRequests().size(), 1u);
    // The expected address is computed from the same constant, so this test holds when the default
    // host changes. The form of the address is pinned down by the other tests.
    EXPECT_EQ(platform::shellRequests()[0].file, *pluginPageAddress(defaultPluginSiteHost));
}

TEST_F(MainDialogMenuTest, HelpOpensTheHelpFileWhateverItIsAsked)
{
    open();

    ASSERT_TRUE(platform::user::chooseMenuCommand(window, 57670));
    platform::pumpMessages();
    // A direct call with a different topic and command. Both are dropped: the request carries
    // HELP_FORCEFILE and data 0, just like the one from the menu.
    dialog->WinHelp(77, HELP_QUIT);

    const auto requests = platform::helpRequests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.owner, nullptr);
        EXPECT_EQ(request.helpFile, "orbihelp.hlp");
        EXPECT_EQ(request.command, static_cast<UINT>(HELP_FORCEFILE));
        EXPECT_EQ(request.data, 0u);
    }
    EXPECT_TRUE(platform::shellRequests().empty());
}

// Checks the address function without a dialog. A port is optional but must consist of digits, so
// "host:" and "host:80a" fail while "localhost:8080" passes. A hyphen is accepted inside a name
// but not at its start, and slashes, backslashes, "@" and spaces are refused.
TEST(PluginPageAddressTest, AcceptsPlainHostsOnly)
{
    const struct {
        const char* host;
        std::optional<std::string> address;
    } cases[] = {
        {"www.pelvane.com", "http://www.pelvane.com/software/win/office/plugins.html"},
        {"localhost:8080", "http://localhost:8080/software/win/office/plugins.html"},
        {"a-b.example", "http://a-b.example/software/win/office/plugins.html"},
        {"", std::nullopt},
        {"C:\\Windows\\calc.exe", std::nullopt},
        {"evil.test/other?x=1", std::nullopt},
        {"user@evil.test", std::nullopt},
        {"-flag", std::nullopt},
        {"host:", std::nullopt},
        {"host:80a", std::nullopt},
        {"host name", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
    };
    for (const auto& candidate : cases) {
        SCOPED_TRACE(candidate.host);
        // Compares optionals: a refused host must give no value, which is different from an empty
        // address.
        EXPECT_EQ(pluginPageAddress(candidate.host), candidate.address);
    }
}

}  // namespace
}  // namespace maindialogtest
