/*
 * Opens the common file dialogs with a scripted user and checks what comes back to the caller and
 * what stays untouched. A test first schedules the user's action and then makes the dialog call,
 * which blocks until that action, run from inside it, has chosen a file or cancelled. Results are
 * read from three places: the request with its buffers, the process's working directory, and the
 * logs of file dialogs and message boxes. The working directory is shared state that an accepted
 * dialog moves, so tests with several rounds set it back before each one.
 */
#include "DesktopFixture.h"

#include "platform/dialog/FileDialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/input/ControlInput.h"
#include "platform/input/UserInput.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/UnprivilegedUser.h"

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
        // From here on the temporary folder is the working directory, which is why tests can
        // expect current_path() to equal folder without setting it.
        workFolder.emplace(TemporaryDirectory::Use::WorkingFolder);
        folder = workFolder->path();
        // A second existing folder lets a test see the working directory move.
        fs::create_directory(folder / "sub");
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the folder goes first, while the base fixture is
        // still up.
        workFolder.reset();
        DesktopTest::TearDown();
    }

    // Runs an open (or save) dialog with `initial` in the name field and `user` answering it.
    BOOL run(bool save, const char* initial, const char* defaultExtension, DWORD flags, std::function<void()> user)
    {
        // The name is cut to fit and stays terminated. The buffer is a member, so tests can still
        // read the chosen path after run() has returned.
        std::snprintf(file, sizeof file, "%s", initial);
        // Clears offsets left by an earlier run in the same test.
        request = {};
        request.lStructSize = sizeof request;
        request.lpstrFile = file;
        request.nMaxFile = sizeof file;
        request.lpstrFileTitle = title;
        request.nMaxFileTitle = sizeof title;
        request.lpstrDefExt = defaultExtension;
        request.Flags = flags;
        // This has to come before the dialog call, which does not return until somebody has
        // answered the dialog.
        platform::user::schedule(std::move(user));
        return save ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request);
    }

    // Optional, so that the folder is made in SetUp and removed in TearDown instead of living as
    // long as the fixture object.
    std::optional<TemporaryDirectory> workFolder;
    fs::path folder;
    OPENFILENAMEA request{};
    char file[1024] = {};
    char title[256] = {};
};

TEST_F(FileDialogTest, ChosenFileMakesItsFolderTheWorkingDirectory)
{
    // The typed name has no extension, so "sub/mine" becomes "sub/mine.pdk" through the default
    // extension.
    const BOOL chosen = run(false, "*.pdk", "pdk", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                            [] { EXPECT_TRUE(platform::user::chooseFile("sub/mine")); });
    ASSERT_TRUE(chosen);
    // OFN_NOCHANGEDIR is not among the flags, so accepting the file moves the process into its
    // folder.
    EXPECT_EQ(fs::current_path(), folder / "sub");
    EXPECT_EQ(std::string(file), (folder / "sub" / "mine.pdk").string());
    // Both offsets count from the start of the full path: one to the bare name, the other to the
    // character after the dot.
    EXPECT_STREQ(file + request.nFileOffset, "mine.pdk");
    EXPECT_STREQ(file + request.nFileExtension, "pdk");
    EXPECT_STREQ(title, "mine.pdk");
}

TEST_F(FileDialogTest, ExtensionIsAddedOnlyWhenThereIsNoneAndADefault)
{
    // An existing extension is kept even when it differs from the default, and a null default
    // behaves like an empty one.
    const struct {
        const char* typed;
        const char* defaultExtension;
        const char* name;
    } cases[] = {{"plain", "pdk", "plain.pdk"},
                 {"given.txt", "pdk", "given.txt"},
                 {"plain", nullptr, "plain"},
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
    // The close box counts as a cancel, so the call returns FALSE here too.
    EXPECT_FALSE(run(false, "*.pdk", "pdk", 0, [] { platform::user::closeWindow(platform::topmostFileDialog()); }));
    // No dialog is open any more, and the user helpers report that with false.
    EXPECT_FALSE(platform::user::chooseFile("x"));
    EXPECT_FALSE(platform::user::cancelFileDialog());
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAnExistingFile)
{
    std::ofstream(folder / "taken.pdk") << "x";
    bool firstAccepted = true;
    const BOOL chosen = run(true, "user.pdk", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, [&] {
        // The answer must be waiting before the name is chosen, because the question opens inside
        // chooseFile and holds it up until it is answered.
        platform::user::schedule([] { EXPECT_TRUE(platform::user::answerMessageBox(IDNO)); });
        // Answering No makes this return false but leaves the dialog open, so the same name can be
        // tried again below.
        firstAccepted = platform::user::chooseFile("taken.pdk");
        platform::user::schedule([] { EXPECT_TRUE(platform::user::answerMessageBox(IDYES)); });
        EXPECT_TRUE(platform::user::chooseFile("taken.pdk"));
    });
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(firstAccepted);
    const auto boxes = platform::messageBoxLog();
    // One box for each attempt, the refused one first.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "taken.pdk already exists.\nDo you want to replace it?");
    EXPECT_EQ(boxes[0].caption, "Save As");
    EXPECT_EQ(boxes[0].answer, IDNO);
    EXPECT_STREQ(title, "taken.pdk");
}

TEST_F(FileDialogTest, OpenDialogNeverAsksAboutReplacing)
{
    std::ofstream(folder / "taken.pdk") << "x";
    // The overwrite flag is set on purpose: an open dialog has to ignore it even though the file
    // exists.
    EXPECT_TRUE(run(false, "*.pdk", "pdk", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    [] { EXPECT_TRUE(platform::user::chooseFile("taken.pdk")); }));
    EXPECT_TRUE(platform::messageBoxLog().empty());
}

TEST_F(FileDialogTest, EveryDialogIsLogged)
{
    HWND owner = topLevel("Owner");
    // The request is filled in by hand because run() sets no owner.
    std::snprintf(file, sizeof file, "%s", "Someone.pdk");
    request = {};
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.hwndOwner = owner;
    request.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    HWND shown = nullptr;
    platform::user::schedule([&] {
        shown = platform::topmostFileDialog();
        // Has to be checked from inside the callback, since the owner is disabled only while the
        // dialog is up.
        EXPECT_FALSE(IsWindowEnabled(owner));
        platform::user::chooseFile("out");
    });
    ASSERT_TRUE(GetSaveFileNameA(&request));
    const auto log = platform::fileDialogLog();
    ASSERT_EQ(log.size(), 1u);
    const platform::FileDialogRecord& record = log.back();
    EXPECT_TRUE(record.save);
    // The request gives no title, so the save dialog uses its own.
    EXPECT_EQ(record.title, "Save As");
    EXPECT_EQ(record.initialFileName, "Someone.pdk");
    // A null default extension is logged as an empty string.
    EXPECT_EQ(record.defaultExtension, "");
    EXPECT_EQ(record.flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(record.owner, owner);
    EXPECT_EQ(record.window, shown);
    EXPECT_TRUE(record.answered);
    EXPECT_FALSE(record.cancelled);
    // Without a default extension "out" stays as typed, and the log holds the full path.
    EXPECT_EQ(record.chosenPath, (folder / "out").string());
}

TEST_F(FileDialogTest, PathThatDoesNotFitIsRefused)
{
    // Eight bytes hold "*.pdk" and its terminator, but not the 22 characters of the name chosen
    // below, even without its folder.
    char tiny[8] = "*.pdk";
    request = {};
    request.lpstrFile = tiny;
    request.nMaxFile = sizeof tiny;
    platform::user::schedule([] { platform::user::chooseFile("a-rather-long-name.pdk"); });
    // Nobody cancels here: the call itself ends with FALSE, leaving the buffer and the working
    // directory as they were.
    EXPECT_FALSE(GetOpenFileNameA(&request));
    EXPECT_STREQ(tiny, "*.pdk");
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_FALSE(GetOpenFileNameA(nullptr));
}

// The caller gets the bare name and resolves it in the working directory: a name whose folder cannot
// become the working directory would reach a file of that name in another folder, after a question
// about a file that is not the one written.
TEST_F(FileDialogTest, ANameInAFolderThatDoesNotExistIsRefusedWithAMessage)
{
    // These two files carry the bare names typed below. If the folder part were dropped, the
    // dialog would find them and ask about replacing them.
    std::ofstream(folder / "mine.pdk") << "keep";
    std::ofstream(folder / "b.pdk") << "keep";
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {
        {"nosuchdir/mine.pdk", false}, {"a//b.pdk", false}, {"%2e%2e/outside/x.pdk", false}, {"sub//b.pdk", true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.typed);
        fs::current_path(folder);
        // The log keeps growing from case to case, so only the difference counts.
        const std::size_t boxesBefore = platform::messageBoxLog().size();
        const std::string typed = each.typed;
        const BOOL chosen = run(true, "user.pdk", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, [typed] {
            // Scheduled first because the message opens inside chooseFile. In the accepted case no
            // box appears, so the result of this answer is not checked.
            platform::user::schedule([] { platform::user::answerMessageBox(IDOK); });
            // A refused name leaves the dialog open, and without the cancel the modal call would
            // have no end.
            if (!platform::user::chooseFile(typed))
                platform::user::cancelFileDialog();
        });
        EXPECT_EQ(chosen != FALSE, each.accepted);
        const auto boxes = platform::messageBoxLog();
        if (each.accepted) {
            EXPECT_EQ(boxes.size(), boxesBefore) << "a new file in an existing folder asks nothing";
            EXPECT_EQ(fs::current_path(), folder / "sub");
            continue;
        }
        ASSERT_EQ(boxes.size(), boxesBefore + 1) << "one message, no question about replacing";
        EXPECT_EQ(boxes.back().text, typed + "\nPath not found.\nPlease verify the correct path was given.");
        EXPECT_EQ(boxes.back().caption, "Save As");
        EXPECT_EQ(fs::current_path(), folder);
    }
    // The last case was the accepted one, and its doubled slash is gone from the logged path.
    EXPECT_EQ(platform::fileDialogLog().back().chosenPath, (folder / "sub" / "b.pdk").string());
}

TEST_F(FileDialogTest, AFolderThatCannotBeEnteredIsRefusedWithAMessage)
{
    // Permission bits do not hold back root, so the dialog has to run as an ordinary user.
    ORBIDESK_REQUIRE_UNPRIVILEGED_USER(user);
    fs::create_directory(folder / "locked");
    user.giveTo(folder);
    // Without the execute bit the folder exists but cannot be entered, which is a different
    // refusal from "Path not found".
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_write);
    const int refused = user.run([this] {
        const std::size_t boxesBefore = platform::messageBoxLog().size();
        const BOOL chosen = run(true, "user.pdk", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, [] {
            platform::user::schedule([] { platform::user::answerMessageBox(IDOK); });
            if (!platform::user::chooseFile("locked/mine.pdk"))
                platform::user::cancelFileDialog();
        });
        const auto boxes = platform::messageBoxLog();
        // All checks are joined into one bool, so the run gives 1 only if each of them held.
        return !chosen && boxes.size() == boxesBefore + 1 &&
               boxes.back().text == "locked/mine.pdk\nThe folder cannot be opened.\nPlease choose another folder." &&
               fs::current_path() == folder;
    });
    // Restored before the expectation, so the folder does not stay locked for the clean-up.
    fs::permissions(folder / "locked", fs::perms::owner_all);
    EXPECT_EQ(refused, 1);
}

TEST_F(FileDialogTest, ListsTheFilesItsPatternAsksFor)
{
    const struct {
        const char* initial;
        const char* filter;
        const char* defaultExtension;
        const char* pattern;
        std::vector<std::string> listed;
    } cases[] = {
        {"*.pdk", nullptr, "pdk", "*.pdk", {"a.pdk", "B.PDK"}},
        {"sub/*.txt", nullptr, "pdk", "*.txt", {"c.txt"}},
        {"Default.pdk",
         "Settings (*.pdk)\0*.pdk;*.txt\0All files\0*.*\0",
         nullptr,
         "*.pdk;*.txt",
         {"a.pdk", "B.PDK", "c.txt"}},
        {"Default.pdk", nullptr, "txt", "*.txt", {"c.txt"}},
        {"Default.pdk", nullptr, nullptr, "*", {"a.pdk", "B.PDK", "c.txt", "plain", "a.pdk.bak"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.initial);
        std::snprintf(file, sizeof file, "%s", each.initial);
        request = {};
        request.lpstrFile = file;
        request.nMaxFile = sizeof file;
        request.lpstrFilter = each.filter;
        request.lpstrDefExt = each.defaultExtension;
        // Cancelling is enough, as the dialog is logged whether or not a file was chosen.
        platform::user::schedule([] { platform::user::cancelFileDialog(); });
        GetOpenFileNameA(&request);
        const platform::FileDialogRecord record = platform::fileDialogLog().back();
        EXPECT_EQ(record.listedPattern, each.pattern);
        std::vector<std::string> listed;
        // The names are only matched against the record, so no such files are created. Their order
        // must follow the expected lists, because the vectors are compared element by element.
        for (const char* name : {"a.pdk", "B.PDK", "c.txt", "plain", "a.pdk.bak"})
            if (platform::fileDialogLists(record, name))
                listed.push_back(name);
        EXPECT_EQ(listed, each.listed);
    }
}

}  // namespace
