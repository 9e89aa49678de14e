#include "DesktopFixture.h"

#include "platform/dialog/FileDialog.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "platform/dialog/MessageBox.h"
#include "tests/support/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;

class FileDialogTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        workFolder.emplace(TemporaryDirectory::Use::WorkingFolder);
        folder = workFolder->path();
        fs::create_directory(folder / "sub");
    }
    void TearDown() override
    {
        workFolder.reset();
        DesktopTest::TearDown();
    }

    // Runs an open (or save) dialog with `initial` in the name field and `user` answering it.
    BOOL run(bool save, const char* initial, const char* defaultExtension, DWORD flags, std::function<void()> user)
    {
        std::snprintf(file, sizeof file, "%s", initial);
        request = {};
        request.lStructSize = sizeof request;
        request.lpstrFile = file;
        request.nMaxFile = sizeof file;
        request.lpstrFileTitle = title;
        request.nMaxFileTitle = sizeof title;
        request.lpstrDefExt = defaultExtension;
        request.Flags = flags;
        platform::user::schedule(std::move(user));
        return save ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request);
    }

    std::optional<TemporaryDirectory> workFolder;
    fs::path folder;
    OPENFILENAMEA request{};
    char file[1024] = {};
    char title[256] = {};
};

TEST_F(FileDialogTest, ChosenFileMakesItsFolderTheWorkingDirectory)
{
    const BOOL chosen = run(false, "*.pdk", "pdk", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                            [] { EXPECT_TRUE(platform::user::chooseFile("sub/mine")); });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(fs::current_path(), folder / "sub");
    EXPECT_EQ(std::string(file), (folder / "sub" / "mine.pdk").string());
    EXPECT_STREQ(file + request.nFileOffset, "mine.pdk");
    EXPECT_STREQ(file + request.nFileExtension, "pdk");
    EXPECT_STREQ(title, "mine.pdk");
}

TEST_F(FileDialogTest, ExtensionIsAddedOnlyWhenThereIsNoneAndADefault)
{
    const struct {
        const char* typed;
        const char* defaultExtension;
        const char* name;
    } cases[] = {{"plain", "pdk", "plain.pdk"}, {"given.txt", "pdk", "given.txt"}, {"plain", nullptr, "plain"},
                 {"plain", "", "plain"}};
    for (const auto& typed : cases) {
        fs::current_path(folder);
        const std::string typedName = typed.typed;
        ASSERT_TRUE(run(true, "Default.pdk", typed.defaultExtension, OFN_HIDEREADONLY,
                        [typedName] { platform::user::chooseFile(typedName); }));
        EXPECT_STREQ(file + request.nFileOffset, typed.name);
    }
}

TEST_F(FileDialogTest, CancelChangesNothing)
{
    EXPECT_FALSE(run(false, "*.pdk", "pdk", 0, [] { EXPECT_TRUE(platform::user::cancelFileDialog()); }));
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_STREQ(file, "*.pdk");
    EXPECT_FALSE(run(false, "*.pdk", "pdk", 0, [] { platform::user::closeWindow(platform::topmostFileDialog()); }));
    EXPECT_FALSE(platform::user::chooseFile("x"));
    EXPECT_FALSE(platform::user::cancelFileDialog());
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAnExistingFile)
{
    std::ofstream(folder / "taken.pdk") << "x";
    bool firstAccepted = true;
    const BOOL chosen = run(true, "user.pdk", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, [&] {
        platform::user::schedule([] { EXPECT_TRUE(platform::user::answerMessageBox(IDNO)); });
        firstAccepted = platform::user::chooseFile("taken.pdk");
        platform::user::schedule([] { EXPECT_TRUE(platform::user::answerMessageBox(IDYES)); });
        EXPECT_TRUE(platform::user::chooseFile("taken.pdk"));
    });
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(firstAccepted);
    const auto boxes = platform::messageBoxLog();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "taken.pdk already exists.\nDo you want to replace it?");
    EXPECT_EQ(boxes[0].caption, "Save As");
    EXPECT_EQ(boxes[0].answer, IDNO);
    EXPECT_STREQ(title, "taken.pdk");
}

TEST_F(FileDialogTest, OpenDialogNeverAsksAboutReplacing)
{
    std::ofstream(folder / "taken.pdk") << "x";
    EXPECT_TRUE(run(false, "*.pdk", "pdk", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    [] { EXPECT_TRUE(platform::user::chooseFile("taken.pdk")); }));
    EXPECT_TRUE(platform::messageBoxLog().empty());
}

TEST_F(FileDialogTest, EveryDialogIsLogged)
{
    HWND owner = topLevel("Owner");
    std::snprintf(file, sizeof file, "%s", "Someone.pdk");
    request = {};
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.hwndOwner = owner;
    request.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    HWND shown = nullptr;
    platform::user::schedule([&] {
        shown = platform::topmostFileDialog();
        EXPECT_FALSE(IsWindowEnabled(owner));
        platform::user::chooseFile("out");
    });
    ASSERT_TRUE(GetSaveFileNameA(&request));
    const auto log = platform::fileDialogLog();
    ASSERT_EQ(log.size(), 1u);
    const platform::FileDialogRecord& record = log.back();
    EXPECT_TRUE(record.save);
    EXPECT_EQ(record.title, "Save As");
    EXPECT_EQ(record.initialFileName, "Someone.pdk");
    EXPECT_EQ(record.defaultExtension, "");
    EXPECT_EQ(record.flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(record.owner, owner);
    EXPECT_EQ(record.window, shown);
    EXPECT_TRUE(record.answered);
    EXPECT_FALSE(record.cancelled);
    EXPECT_EQ(record.chosenPath, (folder / "out").string());
}

TEST_F(FileDialogTest, PathThatDoesNotFitIsRefused)
{
    char tiny[8] = "*.pdk";
    request = {};
    request.lpstrFile = tiny;
    request.nMaxFile = sizeof tiny;
    platform::user::schedule([] { platform::user::chooseFile("a-rather-long-name.pdk"); });
    EXPECT_FALSE(GetOpenFileNameA(&request));
    EXPECT_STREQ(tiny, "*.pdk");
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_FALSE(GetOpenFileNameA(nullptr));
}

}  // namespace
