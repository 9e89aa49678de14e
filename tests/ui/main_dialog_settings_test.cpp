// The main dialog with the real settings store and commands behind its settings steps, in a working
// directory of its own.

#include "MainDialogTestSupport.h"

#include "settings/FactorySettingsResource.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"
#include "tests/support/TemporaryDirectory.h"
#include "ui/DialogFileChooser.h"
#include "ui/SettingsMenuLink.h"

#include <filesystem>
#include <optional>

namespace maindialogtest {
namespace {

namespace fs = std::filesystem;

// Members are built in declaration order, and the link is given the store and the file chooser, so
// it has to stay below both. The registry comes from the base fixture and exists before them.
class MainDialogSettingsTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        workFolder.emplace(TemporaryDirectory::Use::WorkingFolder);
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse: the base fixture finishes while the working folder still
        // exists, and only then is the folder given up.
        MainDialogTest::TearDown();
        workFolder.reset();
    }

    // "Microsoft Word" as the built-in handler names its functions, with X assigned when `configured`.
    coretest::TestHandler& addWord(bool configured)
    {
        return addHandler("Microsoft Word",
                          {{"Zoom active Document", 7}, {"Browse through Document", 7}, {"Move through Document", 7}},
                          {configured ? 1 : -1, -1, -1, -1, -1, -1});
    }

    // Copies the plain array into a std::array, which compares by element and can be returned by
    // value.
    std::array<std::int32_t, 6> axisMapOf(const CAppHandler& handler) const
    {
        std::array<std::int32_t, 6> map{};
        std::copy(std::begin(handler.axisMap), std::end(handler.axisMap), map.begin());
        return map;
    }

    // Optional because the folder is entered in SetUp and left in TearDown, not when the fixture
    // is constructed and destroyed.
    std::optional<TemporaryDirectory> workFolder;
    SettingsStore store{registry, "tester", [] { return factorySettingsResource(); }};
    DialogFileChooser fileChooser;
    SettingsMenuLink link{registry, store, fileChooser};
};

// Word has all six axes at -1 and receives the factory map. Excel has just X assigned, and that is
// enough to count as configured: its other axes stay at -1.
TEST_F(MainDialogSettingsTest, UnconfiguredApplicationsStartWithTheirFactorySettings)
{
    auto& word = addWord(false);
    auto& configured = addHandler("Microsoft Excel", {{"Zoom active Window", 7}}, {1, -1, -1, -1, -1, -1});
    open(&link);

    EXPECT_EQ(axisMapOf(word), (std::array<std::int32_t, 6>{0, 1, 3, 0, 2, 0}));
    EXPECT_EQ(axisMapOf(configured), (std::array<std::int32_t, 6>{1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(registry.getAllowAppSwitch());
    // Shown with the factory rates: 4 for zoom, 10 for browse, 5 for move.
    EXPECT_EQ(shown(1), (AxisShown{1, 16, "80 %"}));
    EXPECT_EQ(shown(2), (AxisShown{3, 15, "75 %"}));
    EXPECT_EQ(shown(4), (AxisShown{2, 10, "50 %"}));
    // X now holds function 0, which shows the middle position 10 and "50 %" and not the rate of a
    // real function.
    EXPECT_EQ(shown(0), (AxisShown{0, 10, "50 %"}));
}

// Word starts with X assigned, so opening leaves it alone and shows its rate of 7 as 20 - 7 = 13,
// or "65 %". The later change to the factory map can therefore only come from the command.
TEST_F(MainDialogSettingsTest, CreateApplicationDefaultSettingsRestoresTheSelectedApplication)
{
    auto& word = addWord(true);
    open(&link);
    ASSERT_EQ(shown(0), (AxisShown{1, 13, "65 %"}));

    ASSERT_TRUE(platform::user::chooseMenuCommand(window, 32782));
    platform::pumpMessages();

    EXPECT_EQ(axisMapOf(word), (std::array<std::int32_t, 6>{0, 1, 3, 0, 2, 0}));
    EXPECT_EQ(shown(0), (AxisShown{0, 10, "50 %"}));
    EXPECT_EQ(shown(1), (AxisShown{1, 16, "80 %"}));
    EXPECT_EQ(fs::current_path(), workFolder->path());
}

TEST_F(MainDialogSettingsTest, LoadSettingReadsTheChosenFileAndShowsIt)
{
    auto& word = addWord(true);
    open(&link);
    const fs::path saved = workFolder->path() / "saved" / "mine.pdk";
    fs::create_directories(saved.parent_path());
    word.axisMap[2] = 3;
    word.functions[3].rate.setReload(18);
    // The file is written while Z has function 3 at rate 18, and both values are then set back.
    // Only a real load can return them: rate 18 shows as position 2 and "10 %".
    saveSettingsFile(saved, registry);
    word.axisMap[2] = -1;
    word.functions[3].rate.setReload(7);

    // Both answers are queued before the command, which waits in the file dialog and then in the
    // question. They are used in this order, so the file must be chosen before the box is
    // answered.
    platform::user::schedule([&] { EXPECT_TRUE(platform::user::chooseFile(saved.string())); });
    platform::user::schedule([] { EXPECT_TRUE(platform::user::answerMessageBox(IDYES)); });
    ASSERT_TRUE(platform::user::chooseMenuCommand(window, 32777));
    platform::pumpMessages();

    EXPECT_EQ(word.axisMap[2], 3);
    EXPECT_EQ(shown(2), (AxisShown{3, 2, "10 %"}));
    EXPECT_EQ(platform::messageBoxLog().back().text, "Are you sure to load?");
    // The file dialog moved the working directory; the command put it back.
    EXPECT_EQ(fs::current_path(), workFolder->path());
}

TEST_F(MainDialogSettingsTest, LoadOfAFileThatDoesNotExistIsRefusedWithoutAskingToLoad)
{
    auto& word = addWord(true);
    open(&link);
    // Counted after opening, so that boxes shown earlier do not disturb the check for exactly one
    // new box.
    const std::size_t boxesBefore = platform::messageBoxLog().size();
    platform::user::schedule([] {
        // The refusal box opens while chooseFile is still running, so its answer has to be queued
        // before that call. chooseFile then returns false with the file dialog still open, and
        // cancelling it lets the command end.
        platform::user::schedule([] { EXPECT_TRUE(platform::user::answerMessageBox(IDOK)); });
        EXPECT_FALSE(platform::user::chooseFile("missing.pdk"));
        EXPECT_TRUE(platform::user::cancelFileDialog());
    });
    ASSERT_TRUE(platform::user::chooseMenuCommand(window, 32777));
    platform::pumpMessages();

    const auto boxes = platform::messageBoxLog();
    ASSERT_EQ(boxes.size(), boxesBefore + 1) << "no \"Are you sure to load?\" after the refusal";
    EXPECT_EQ(boxes.back().text, "missing.pdk\nFile not found.\nPlease verify the correct file name was given.");
    EXPECT_EQ(word.axisMap[0], 1);
    EXPECT_EQ(fs::current_path(), workFolder->path());
}

}  // namespace
}  // namespace maindialogtest
