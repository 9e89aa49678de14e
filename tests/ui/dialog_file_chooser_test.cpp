/*
 * Runs the file chooser with scheduled user input and checks that picking a file gives back its
 * name without the folder and makes that folder the current directory, and that cancelling gives
 * no value. The input is scheduled before the call that waits for it, and the paths lie under a
 * temporary working folder.
 */
#include "ui/DialogFileChooser.h"

#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

class DialogFileChooserTest : public testing::Test {
protected:
    // First, so that everything after it starts in it.
    TemporaryDirectory start{TemporaryDirectory::Use::WorkingFolder};
    DialogFileChooserTest() { std::filesystem::create_directory(start.path() / "elsewhere"); }

    DialogFileChooser chooser;
};

TEST_F(DialogFileChooserTest, HandsBackTheBareNameInTheChosenFolder)
{
    // canonical() resolves links in the path, so the comparison with current_path() does not fail
    // over two spellings of one folder.
    const std::filesystem::path chosen = std::filesystem::canonical(start.path() / "elsewhere") / "mine.pdk";
    writeBytes(chosen, "x");
    platform::user::schedule([chosen] { platform::user::chooseFile(chosen.string()); });
    std::optional<std::string> name = chooser.chooseFile({true, "pdk", "*.pdk", nullptr});
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, "mine.pdk");
    EXPECT_EQ(std::filesystem::current_path(), chosen.parent_path());
}

TEST_F(DialogFileChooserTest, SaveKeepsANameWithoutExtensionAndCancelGivesNothing)
{
    // Nothing is written at this path: the name chosen for saving need not exist yet.
    const std::filesystem::path chosen = std::filesystem::canonical(start.path() / "elsewhere") / "plain";
    platform::user::schedule([chosen] { platform::user::chooseFile(chosen.string()); });
    EXPECT_EQ(chooser.chooseFile({false, nullptr, "alice.pdk", nullptr}), std::optional<std::string>("plain"));

    platform::user::schedule([] { platform::user::cancelFileDialog(); });
    EXPECT_EQ(chooser.chooseFile({false, nullptr, "alice.pdk", nullptr}), std::nullopt);
}

}  // namespace
