// The program's start-up and shutdown, run as the launcher runs it: a substitute driver on the desktop,
// the user scripted through the user-input API, the outcome read from the desktop and the run folder.

#include "tests/support/AppTestSupport.h"

#include "app/COrbideskApp.h"
#include "desktop/driver/SubstituteDriver.h"
#include "platform/com/Apartment.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Controls.h"
#include "platform/dialog/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/WindowPainting.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "platform/window/Invalidation.h"
#include "platform/window/Messages.h"
#include "ui/resources/ResourceIds.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Mode = desktop::SubstituteDriver::Mode;
using BoxShown = std::pair<std::string, std::string>;

const BoxShown noController{"Uhmmm..A cat ate the Tumblecap?", "No Tumblecap found!"};
const BoxShown driverNotAnswering{"Can't find 3d input device.", "Quality Proof Failed"};

// Gives each test a run folder of its own and a run() that plays one whole session of the program.
// Whatever a test wants to see of the dialog has to be captured by the queued action while run()
// is still busy. After run() returns, only the desktop, the files and focusCommands can be
// examined.
class StartUpTest : public apptest::TemporaryRunDirectoryTest {
protected:
    // Runs the start-up routine once, after queueing `whileRunning` as the user's first action.
    BOOL run(
        Mode driverMode, std::function<void()> whileRunning = [] {})
    {
        // The substitute is built before the program object and so destroyed after it, since
        // locals die in reverse order.
        desktop::SubstituteDriver substitute(driverMode);
        driver = &substitute;
        COrbideskApp program;
        // The action must be queued before InitInstance, because that call lasts for the whole
        // session, dialog included, and returns only when it is over.
        platform::user::schedule(std::move(whileRunning));
        const BOOL result = program.InitInstance();
        // Copied out while the substitute still exists, so that a test can check the count after
        // run() has returned.
        focusCommands = substitute.focusCommandsReceived();
        // The substitute is a local of this call, so the pointer is cleared before it would
        // dangle.
        driver = nullptr;
        return result;
    }

    // Answers every box as it opens: Yes when it asks, else OK.
    static void answerEveryBox()
    {
        // A record whose answer is still 0 is waiting for one. The reply is queued as a user
        // action and not given inside the callback. The choice between Yes and OK is made here and
        // captured by value, so the queued action does not depend on the record still being there.
        platform::onMessageBox([](const platform::MessageBoxRecord& box) {
            if (box.answer == 0)
                platform::user::schedule([answer = platform::messageBoxAccepts(box.type, IDYES) ? IDYES : IDOK] {
                    platform::user::answerMessageBox(answer);
                });
        });
    }

    // Reduces the box log to text and caption in log order, so one comparison checks the number,
    // the wording and the sequence of the boxes.
    static std::vector<BoxShown> boxesShown()
    {
        std::vector<BoxShown> boxes;
        for (const auto& box : platform::messageBoxLog())
            boxes.emplace_back(box.text, box.caption);
        return boxes;
    }

    static HWND mainWindow() { return AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr; }

    // The user exits the way given, answers the question Yes and lets the exit timer tick.
    static void exitThrough(const std::function<bool(HWND)>& exitRequest)
    {
        // The answer is queued first: the close box asks at once, inside the request.
        platform::user::schedule([] { platform::user::answerMessageBox(IDYES); });
        // Queued behind the answer, so that time passes only after the question has been answered
        // with Yes.
        platform::user::schedule([] { platform::user::allowTime(1000); });
        EXPECT_TRUE(exitRequest(mainWindow()));
    }

    // Reads the entries from the combo box of the running dialog, so it has to be called from
    // inside a queued action. After the session there is no main window to ask.
    static std::vector<std::string> applicationList()
    {
        std::vector<std::string> texts;
        HWND list = GetDlgItem(mainWindow(), IDC_APPLICATION_LIST);
        const auto count = SendMessageA(list, CB_GETCOUNT, 0, 0);
        // An entry without text is kept as an empty string, so positions in the result still match
        // positions in the list.
        for (LRESULT index = 0; index < count; ++index)
            texts.push_back(platform::controls::comboEntryText(list, static_cast<int>(index)).value_or(""));
        return texts;
    }

    // Which axis labels of the main dialog show the lit colour, as bits X = 1 ... C = 32.
    static WPARAM litLabels()
    {
        // The order of this table fixes the bits: index 0 is X and gives 1, index 5 is C and gives
        // 1 << 5 = 32.
        constexpr int labels[] = {IDC_LABEL_X, IDC_LABEL_Y, IDC_LABEL_Z, IDC_LABEL_A, IDC_LABEL_B, IDC_LABEL_C};
        // Pending messages are handled first, so that a colour change already under way is painted
        // before the pixels are read.
        platform::pumpMessages();
        WPARAM lit = 0;
        for (int axis = 0; axis < 6; ++axis) {
            HWND label = GetDlgItem(mainWindow(), labels[axis]);
            HDC dc = GetDC(label);
            // One pixel close to the top left corner stands for the whole label, and only pure red
            // counts as lit.
            if (GetPixel(dc, 1, 1) == RGB(255, 0, 0))
                lit |= WPARAM(1) << axis;
            ReleaseDC(label, dc);
        }
        return lit;
    }

    static bool exitThroughMenu(HWND window) { return platform::user::chooseMenuCommand(window, ID_FILE_EXIT); }

    // Points to the substitute only while run() is active and is null at other times.
    desktop::SubstituteDriver* driver = nullptr;
    unsigned focusCommands = 0;
};

TEST_F(StartUpTest, WithoutAWorkingDriverOnlyTheMessagesAppearAndNothingIsRead)
{
    struct Case {
        Mode driver;
        std::vector<BoxShown> boxes;
    };
    // An absent driver leads to one box. A failing service leads to two, with the complaint about
    // the device first and the missing controller second.
    for (const Case& failing :
         {Case{Mode::Absent, {noController}}, Case{Mode::ServiceFailing, {driverNotAnswering, noController}}}) {
        // Each case starts on a fresh desktop, because the log is compared as a whole and boxes of
        // the previous case would spoil the match.
        platform::resetDesktop();
        answerEveryBox();
        // Becomes true only if the queued action finds a main window, so it stays false when
        // start-up ends before a dialog exists.
        bool dialogShown = false;
        EXPECT_FALSE(run(failing.driver, [&] { dialogShown = mainWindow() != nullptr; }));

        EXPECT_EQ(boxesShown(), failing.boxes);
        for (const auto& box : platform::messageBoxLog())
            EXPECT_EQ(box.owner, nullptr) << box.text;
        // The last box is the one about the missing controller in both cases.
        EXPECT_EQ(platform::messageBoxLog().back().type, UINT(MB_OK));
        EXPECT_FALSE(dialogShown);
        // The streamed text is evaluated only when the expectation fails, so front() is not
        // reached for an empty list.
        EXPECT_TRUE(filesBelow(".").empty()) << filesBelow(".").front();
        EXPECT_EQ(platform::comInitializationDepth(), 0) << "COM is uninitialised on the way out";
    }
}

TEST_F(StartUpTest, WithAnEmptyPluginFolderTheListHoldsTheBuiltInsInOrder)
{
    std::vector<std::string> listed;
    HWND dialog = nullptr;
    EXPECT_FALSE(run(Mode::Present, [&] {
        dialog = mainWindow();
        listed = applicationList();
        // The exit is requested last, after everything of interest has been read. Without it the
        // dialog would stay open and run() would not return.
        exitThrough(exitThroughMenu);
    }));

    EXPECT_NE(dialog, nullptr);
    EXPECT_EQ(listed, (std::vector<std::string>{"Microsoft Excel", "Microsoft PowerPoint", "Microsoft Word",
                                                "Netscape Navigator"}));
    EXPECT_EQ(focusCommands, 1u) << "the link asks for the events once and the dialog is never behind anything";
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    // The handle was noted while the dialog was open, so this shows that the window itself was
    // destroyed and not merely forgotten by the framework.
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(platform::comInitializationDepth(), 0);
}

TEST_F(StartUpTest, PluginsAreListedBehindTheBuiltIns)
{
    // The plugins have to be in place before run(), as the list is read during the session.
    // copy_file creates no directories, so the run folder must already contain Plugins.
    for (const char* plugin : {"PsNudge.dll", "WebNudge.dll"})
        std::filesystem::copy_file(std::filesystem::path(ORBIDESK_BINARY_DIR) / "plugins" / plugin,
                                   runDirectory / "Plugins" / plugin);
    std::vector<std::string> listed;
    EXPECT_FALSE(run(Mode::Present, [&] {
        listed = applicationList();
        exitThrough(exitThroughMenu);
    }));

    // Must hold before going on, because the checks below index up to entry 5.
    ASSERT_EQ(listed.size(), 6u);
    EXPECT_EQ(
        std::vector<std::string>(listed.begin(), listed.begin() + 4),
        (std::vector<std::string>{"Microsoft Excel", "Microsoft PowerPoint", "Microsoft Word", "Netscape Navigator"}));
    // Neither the names of the two plugins nor their order is fixed here, only that they differ
    // and that the first has a name.
    EXPECT_NE(listed[4], listed[5]);
    EXPECT_FALSE(listed[4].empty());
}

TEST_F(StartUpTest, ControllerMotionIsRoutedWhileTheDialogRuns)
{
    WPARAM litBefore = 0;
    WPARAM litAfterMotion = 0;
    EXPECT_FALSE(run(Mode::Present, [&] {
        litBefore = litLabels();
        // Only the sixth value is nonzero. That is axis index 5, so the label expected to light up
        // has bit 32.
        ASSERT_TRUE(driver->postMotion({0, 0, 0, 0, 0, 400}));
        // The labels are read in a second queued action, so that the posted motion can be handled
        // after this one has returned.
        platform::user::schedule([&] {
            litAfterMotion = litLabels();
            exitThrough(exitThroughMenu);
        });
    }));
    EXPECT_EQ(litBefore, 0u);
    EXPECT_EQ(litAfterMotion, 32u) << "the C axis moves while the dialog is in front";
}

TEST_F(StartUpTest, TheSettingsAreSavedAfterTheDialogHoweverItEnds)
{
    const std::vector<std::pair<const char*, std::function<bool(HWND)>>> exits = {
        {"menu Exit", exitThroughMenu},
        {"close box", [](HWND window) { return platform::user::closeWindow(window); }},
    };
    for (const auto& [way, exitRequest] : exits) {
        // The folder is emptied for each way of exiting, otherwise the file saved by the first
        // would satisfy the checks of the second.
        std::filesystem::remove_all(runDirectory / "Settings");
        std::filesystem::create_directories(runDirectory / "Settings");
        platform::resetDesktop();
        std::vector<std::string> filesWhileRunning;
        // The init-capture gives the action its own copy of the structured binding exitRequest.
        EXPECT_FALSE(run(Mode::Present, [&, exitRequest = exitRequest] {
            filesWhileRunning = filesBelow("Settings");
            exitThrough(exitRequest);
        })) << way;

        // An empty folder while the dialog is open proves that the file found later was written
        // after that moment.
        EXPECT_TRUE(filesWhileRunning.empty()) << way;
        const auto saved = filesBelow("Settings");
        ASSERT_EQ(saved.size(), 1u) << way;
        // The slash in the suffix makes this a test of the whole file name and not just of its
        // ending.
        EXPECT_TRUE(saved.front().ends_with("/appsettings.pdk")) << way << ": " << saved.front();
        EXPECT_GT(std::filesystem::file_size(runDirectory / saved.front()), 0u) << way;
    }
}

TEST_F(StartUpTest, ComAlreadyInitialisedEndsSilentlyBeforeTheDriverIsContacted)
{
    // S_OK means that this call was the first to initialise COM on the thread. The program's own
    // attempt then finds it already done, which is the condition under test.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_FALSE(run(Mode::Present));
    EXPECT_TRUE(platform::messageBoxLog().empty());
    // A normal start sends one focus command, so a count of zero shows that the driver was never
    // asked for events.
    EXPECT_EQ(focusCommands, 0u);
    EXPECT_TRUE(filesBelow(".").empty());
    // Balances the call made by the test itself.
    CoUninitialize();
}

TEST_F(StartUpTest, AnExceptionWhileRunningEndsQuietlyWithoutSavingTheSettings)
{
    HWND dialog = nullptr;
    EXPECT_FALSE(run(Mode::Present, [&] {
        dialog = mainWindow();
        // Thrown out of a user action in the middle of the session. run() has no handler of its
        // own, so the FALSE result shows that InitInstance caught the exception.
        throw std::runtime_error("thrown while the dialog runs");
    }));

    EXPECT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindow(dialog)) << "the dialog object is gone";
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_TRUE(platform::messageBoxLog().empty());
    EXPECT_TRUE(filesBelow("Settings").empty());
}

}  // namespace
