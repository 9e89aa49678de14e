// A plug-in function that faults while the program runs costs only that call: the program goes on
// routing motion, the user can still exit, and the settings are saved on the way out.

#include "tests/support/AppTestSupport.h"

#include "app/COrbideskApp.h"
#include "desktop/driver/SubstituteDriver.h"
#include "platform/com/Apartment.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Controls.h"
#include "platform/dialog/MessageBox.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "ui/resources/ResourceIds.h"

#include <array>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FaultingPluginTest : public apptest::TemporaryRunDirectoryTest {};

// The index of the list entry with exactly this text; -1 for none.
int entryOf(HWND comboBox, const std::string& text)
{
    const auto count = SendMessageA(comboBox, CB_GETCOUNT, 0, 0);
    for (int index = 0; index < count; ++index) {
        if (platform::controls::comboEntryText(comboBox, index) == text)
            return index;
    }
    return -1;
}

// Selects the application and picks the named function for an axis, as the user would.
void assign(HWND dialog, const std::string& application, int functionList, const std::string& function)
{
    HWND applications = GetDlgItem(dialog, IDC_APPLICATION_LIST);
    ASSERT_TRUE(platform::user::pickComboEntry(applications, entryOf(applications, application)));
    HWND functions = GetDlgItem(dialog, functionList);
    ASSERT_TRUE(platform::user::pickComboEntry(functions, entryOf(functions, function)));
}

TEST_F(FaultingPluginTest, TheProgramGoesOnAndSavesItsSettings)
{
    fs::copy_file(FAULTING_PLUGIN_PATH, runDirectory / "Plugins" / "faulting.dll");
    bool exited = false;
    {
        desktop::SubstituteDriver driver(desktop::SubstituteDriver::Mode::Present);
        COrbideskApp program;
        platform::user::schedule([&] {
            HWND dialog = AfxGetMainWnd()->m_hWnd;
            assign(dialog, "Faulting Application", IDC_FUNCTIONS_X, "Null Dereference");
            assign(dialog, "Faulting Application", IDC_FUNCTIONS_Y, "Divide By Zero");
            assign(dialog, "Faulting Application", IDC_FUNCTIONS_Z, "Bus Error");
            // One event per faulting axis, each routed to the selected application.
            for (int axis = 0; axis < 3; ++axis) {
                std::array<int, 6> values{};
                values[axis] = 300;
                ASSERT_TRUE(driver.postMotion(values));
            }
            platform::user::schedule([&exited, dialog] {
                platform::user::schedule([] { platform::user::answerMessageBox(IDYES); });
                platform::user::schedule([] { platform::user::allowTime(1000); });
                exited = platform::user::chooseMenuCommand(dialog, ID_FILE_EXIT);
            });
        });
        EXPECT_FALSE(program.InitInstance());
    }

    EXPECT_TRUE(exited);
    const auto saved = filesBelow("Settings");
    ASSERT_EQ(saved.size(), 1u);
    std::ostringstream text;
    text << std::ifstream(runDirectory / saved.front()).rdbuf();
    // The application's block keeps the three assignments: X, Y and Z on functions 1, 2 and 3.
    EXPECT_TRUE(std::regex_search(text.str(), std::regex("Faulting Application\r?\n1 2 3 ")));
    EXPECT_EQ(platform::comInitializationDepth(), 0);
}

}  // namespace
