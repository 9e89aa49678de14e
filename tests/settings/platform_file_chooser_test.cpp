/*
 * Drives the platform's file dialog with scheduled user input and checks what the chooser hands
 * back: the bare file name, with the working directory moved to the chosen folder, or nothing on
 * cancel. The answer is scheduled before chooseFile is called, since the dialog waits for it.
 */
#include "settings/PlatformFileChooser.h"

#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "tests/settings/InTemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

class PlatformFileChooserTest : public InTemporaryDirectory {
protected:
    PlatformFileChooserTest() { std::filesystem::create_directory(start.path() / "elsewhere"); }

    PlatformFileChooser chooser;
};

TEST_F(PlatformFileChooserTest, HandsBackTheBareNameInTheChosenFolder) {
    // Made canonical so that it compares equal to current_path, which reports a path with symbolic
    // links resolved.
    const std::filesystem::path chosen = std::filesystem::canonical(start.path() / "elsewhere") / "mine.pdk";
    writeBytes(chosen, "x");
    platform::user::schedule([chosen] { platform::user::chooseFile(chosen.string()); });
    std::optional<std::string> name = chooser.chooseFile({true, "pdk", "*.pdk", nullptr});
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, "mine.pdk");
    EXPECT_EQ(std::filesystem::current_path(), chosen.parent_path());
}

TEST_F(PlatformFileChooserTest, SaveKeepsANameWithoutExtensionAndCancelGivesNothing) {
    const std::filesystem::path chosen = std::filesystem::canonical(start.path() / "elsewhere") / "plain";
    platform::user::schedule([chosen] { platform::user::chooseFile(chosen.string()); });
    // No default extension is passed, so "plain" must come back without ".pdk".
    EXPECT_EQ(chooser.chooseFile({false, nullptr, "alice.pdk", nullptr}), std::optional<std::string>("plain"));

    platform::user::schedule([] { platform::user::cancelFileDialog(); });
    EXPECT_EQ(chooser.chooseFile({false, nullptr, "alice.pdk", nullptr}), std::nullopt);
}

}  // namespace
