// The shipped profiles in the program, read from their folder as the launcher names it for the real
// desktop: the dialog lists them with their functions, and a first start gives them the assignments
// their profiles hold.

#include "tests/support/AppTestSupport.h"

#include "app/COrbideskApp.h"
#include "core/AppRegistry.h"
#include "desktop/driver/SubstituteDriver.h"
#include "platform/com/Apartment.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Controls.h"
#include "platform/dialog/MessageBox.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "pluginhost/PluginHost.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"
#include "ui/resources/ResourceIds.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Texts = std::vector<std::string>;

// Both tests hand this one folder over explicitly, so the profiles come from below
// ORBIDESK_BINARY_DIR and not from the run directory.
const fs::path shippedProfiles = fs::path(ORBIDESK_BINARY_DIR) / "share" / "orbidesk" / "profiles";

// Returns the whole file as one string. A file that cannot be opened gives an empty string, which
// then fails the caller's text search.
std::string readFile(const fs::path& file)
{
    std::ostringstream text;
    // Binary mode keeps each CR LF as it stands on every platform; the expected block below spells
    // out its "\r\n".
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

class ShippedProfilesInTheProgramTest : public apptest::TemporaryRunDirectoryTest {
protected:
    void TearDown() override
    {
        // Brings the COM initialisation count back to zero, however many initialisations the test
        // left open, before the base class tears down.
        while (platform::comInitializationDepth() > 0)
            CoUninitialize();
        TemporaryRunDirectoryTest::TearDown();
    }
};

// Entry i of the result is entry i of the list: a text that cannot be read becomes "" instead of
// being skipped, so later entries keep their index. An error from CB_GETCOUNT is negative and
// gives an empty result.
Texts entries(HWND comboBox)
{
    Texts texts;
    const auto count = SendMessageA(comboBox, CB_GETCOUNT, 0, 0);
    for (int index = 0; index < count; ++index)
        texts.push_back(platform::controls::comboEntryText(comboBox, index).value_or(""));
    return texts;
}

// CB_GETCURSEL is negative when nothing is selected. That becomes "", which differs from "No
// Action", so an axis list without a selection does not pass for an unassigned axis.
std::string selectedEntry(HWND comboBox)
{
    const auto selected = SendMessageA(comboBox, CB_GETCURSEL, 0, 0);
    return selected < 0 ? "" : platform::controls::comboEntryText(comboBox, static_cast<int>(selected)).value_or("");
}

// Used for both sides of the comparison: the expected table and what the running dialog showed.
struct ListedApplication {
    std::string name;
    Texts functions;       // as every axis's list shows them
    Texts assignedToAxes;  // the entry each axis's list shows selected, X to C
};

// This order decides the order of assignedToAxes, so it must match the columns X, Y, Z, A, B, C of
// the expected table.
constexpr std::array<int, 6> functionLists = {IDC_FUNCTIONS_X, IDC_FUNCTIONS_Y, IDC_FUNCTIONS_Z,
                                              IDC_FUNCTIONS_A, IDC_FUNCTIONS_B, IDC_FUNCTIONS_C};

TEST_F(ShippedProfilesInTheProgramTest, AFirstStartListsThemWithTheirFunctionsAndTheirFirstStartAssignments)
{
    const std::vector<ListedApplication> expected = {
        {"Document Viewers",
         {"No Action", "Line Up/Down", "Page Up/Down", "Left/Right", "Zoom In/Out", "First/Last Page"},
         {"Left/Right", "Zoom In/Out", "Line Up/Down", "No Action", "Page Up/Down", "No Action"}},
        {"LibreOffice",
         {"No Action", "Page Up/Down", "Arrow Up/Down", "Arrow Left/Right", "Next/Previous Sheet or Slide"},
         {"Arrow Left/Right", "No Action", "Arrow Up/Down", "Next/Previous Sheet or Slide", "Page Up/Down",
          "No Action"}},
        {"Thunderbird",
         {"No Action", "Next/Previous Message", "Next/Previous Unread", "Reply", "Move in Message"},
         {"Next/Previous Unread", "No Action", "Next/Previous Message", "No Action", "Move in Message", "No Action"}},
        {"Web Browsers",
         {"No Action", "Page Up/Down", "Line Up/Down", "Left/Right", "History Back/Forward", "Zoom In/Out",
          "Next/Previous Tab"},
         {"Left/Right", "Zoom In/Out", "Line Up/Down", "History Back/Forward", "Page Up/Down", "Next/Previous Tab"}},
        {"Image Viewer (feh)",
         {"No Action", "Next/Previous Image", "Zoom In/Out", "Scroll Left/Right", "Scroll Up/Down", "First/Last Image"},
         {"Scroll Left/Right", "Zoom In/Out", "Scroll Up/Down", "No Action", "Next/Previous Image", "No Action"}},
        {"File Manager (PCManFM)",
         {"No Action", "Open/Parent Folder", "Selection Up/Down", "Selection Left/Right", "History Back/Forward",
          "Zoom In/Out", "Next/Previous Tab"},
         {"Selection Left/Right", "Zoom In/Out", "Selection Up/Down", "History Back/Forward", "Open/Parent Folder",
          "Next/Previous Tab"}},
    };
    // Declared outside the block because they are filled while the program runs and compared after
    // it and the driver are gone.
    Texts applications;
    std::vector<ListedApplication> listed;
    {
        desktop::SubstituteDriver driver(desktop::SubstituteDriver::Mode::Present);
        COrbideskApp program;
        // Has to precede InitInstance, which runs the program through to its exit.
        program.setProfileFolders({shippedProfiles});
        // Queued now but run inside InitInstance, when the main dialog exists and AfxGetMainWnd
        // can supply it.
        platform::user::schedule([&] {
            HWND dialog = AfxGetMainWnd()->m_hWnd;
            HWND applicationList = GetDlgItem(dialog, IDC_APPLICATION_LIST);
            applications = entries(applicationList);
            // Behind the four built-in applications, in the profiles' file-name order.
            for (int entry = 4; entry < static_cast<int>(applications.size()); ++entry) {
                // The pick comes before the lists are read, since they show the functions of the
                // selected application.
                ASSERT_TRUE(platform::user::pickComboEntry(applicationList, entry));
                ListedApplication shown{applications[static_cast<std::size_t>(entry)], {}, {}};
                // The X list serves as the reference; the loop below holds all six lists against
                // it.
                shown.functions = entries(GetDlgItem(dialog, IDC_FUNCTIONS_X));
                for (int list : functionLists) {
                    EXPECT_EQ(entries(GetDlgItem(dialog, list)), shown.functions) << shown.name << " list " << list;
                    shown.assignedToAxes.push_back(selectedEntry(GetDlgItem(dialog, list)));
                }
                listed.push_back(shown);
            }
            // Both steps are queued ahead of the exit command, because its question has to be
            // answered while the command is still under way.
            platform::user::schedule([] { platform::user::answerMessageBox(IDYES); });
            platform::user::schedule([] { platform::user::allowTime(1000); });
            EXPECT_TRUE(platform::user::chooseMenuCommand(dialog, ID_FILE_EXIT));
        });
        EXPECT_FALSE(program.InitInstance());
    }

    // Four built-ins and six profiles make ten entries. These two checks stop the test before the
    // loop could index past a shorter list.
    ASSERT_EQ(applications.size(), 4u + expected.size());
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(expected[index].name);
        EXPECT_EQ(listed[index].name, expected[index].name);
        EXPECT_EQ(listed[index].functions, expected[index].functions);
        EXPECT_EQ(listed[index].assignedToAxes, expected[index].assignedToAxes);
    }

    // The user's first settings file holds each profile's block as its first start set it: here the
    // mail program's, with its defaults and B reversed.
    const Texts saved = filesBelow("Settings");
    ASSERT_EQ(saved.size(), 1u);
    const std::string userSettings = readFile(runDirectory / saved.front());
    const std::string function = "[FUNCTION]\r\n";
    // The axis map "2 0 1 0 4 0" indexes the function blocks that follow: X takes 2,
    // "Next/Previous Unread", Z takes 1, "Next/Previous Message", B takes 4, "Move in Message",
    // and Y, A and C take 0, "No Action". The five 4294967295 are unassigned buttons (-1). Each
    // block lists name, text, threshold, rate, axis and sign swap, so "Move in Message" ends in
    // 150, 10, 4 and 1, the 1 being the reversal. Running on to "[ENDAPPLICATION]" also rules out
    // a further function.
    EXPECT_NE(userSettings.find("[APPLICATION]\r\nThunderbird\r\n2 0 1 0 4 0 \r\n"
                                "4294967295 4294967295 4294967295 4294967295 4294967295 \r\n" +
                                function + "No Action\r\n\r\n0\r\n0\r\n0\r\n0\r\n" + function +
                                "Next/Previous Message\r\n\r\n150\r\n12\r\n2\r\n0\r\n" + function +
                                "Next/Previous Unread\r\n\r\n250\r\n15\r\n0\r\n0\r\n" + function +
                                "Reply\r\n\r\n400\r\n19\r\n0\r\n0\r\n" + function +
                                "Move in Message\r\n\r\n150\r\n10\r\n4\r\n1\r\n[ENDAPPLICATION]\r\n"),
              std::string::npos)
        << userSettings;
}

// Without profile folders (the stand-in desktop) the list is the built-ins and the plug-ins alone.
TEST_F(ShippedProfilesInTheProgramTest, WithoutProfileFoldersNoProfileIsListed)
{
    // A bare registry and host, without the program, so the built-in applications are not
    // registered and the count starts at zero.
    AppRegistry registry;
    PluginHost host(registry);
    host.loadProfiles({});
    host.loadAll();
    EXPECT_EQ(registry.handlerCount(), 0u);
    // The same registry goes from 0 to 6 handlers, so the increase comes from this folder alone,
    // one handler for each application in the table above.
    host.loadProfiles({shippedProfiles});
    EXPECT_EQ(registry.handlerCount(), 6u);
    host.unloadAll();
}

}  // namespace
