// The person's actions as the page posts them: what is accepted, what is refused, and that no file
// name from the page leads outside the run directory.

#include "tests/support/TemporaryDirectory.h"
#include "web/actions/RunDirectoryPath.h"
#include "web/actions/UserAction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using web::UserAction;
using Kind = UserAction::Kind;

// Names and JSON bodies as a page might send them go to pathInsideRunDirectory and
// parseUserAction. Each test starts with a new run directory that holds one settings file, and
// with secret.txt beside it, so a name that got out would reach a real file. Both functions return
// an optional, and parseUserAction also fills an error text when it refuses. A chosen file passes
// through the same rule about the run directory before it becomes part of an action.
class PageActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        run = base.path() / "run";
        // The directories come first, because an ofstream does not create them and would fail
        // without a word.
        fs::create_directories(run / "Settings");
        std::ofstream(run / "Settings" / "appsettings.pdk") << "x";
        std::ofstream(base / "secret.txt") << "outside";
    }

    TemporaryDirectory base;
    // A child of the temporary directory, so that its parent counts as outside.
    fs::path run;
};

TEST_F(PageActionTest, NamesInsideAreResolved)
{
    EXPECT_EQ(web::pathInsideRunDirectory(run, "Settings/appsettings.pdk"), run / "Settings" / "appsettings.pdk");
    // The file need not exist, only the directory it would go into.
    EXPECT_EQ(web::pathInsideRunDirectory(run, "new.pdk"), run / "new.pdk") << "a file still to be saved";
    EXPECT_EQ(web::pathInsideRunDirectory(run, "Settings/new.pdk"), run / "Settings" / "new.pdk");
}

TEST_F(PageActionTest, NamesThatWouldLeaveAreRefused)
{
    // Two links that lead outside, one to a directory and one to a file. A comparison of the text
    // alone would accept both names.
    fs::create_symlink(base.path(), run / "link");
    fs::create_symlink(base / "secret.txt", run / "secret-link.pdk");
    // Saving onto a dangling link would create its target, wherever that is; a link is refused even
    // when it points inside.
    fs::create_symlink(base / "created-outside.pdk", run / "dangling.pdk");
    fs::create_symlink(run / "Settings" / "appsettings.pdk", run / "Settings" / "alias.pdk");
    fs::create_symlink(run / "Settings" / "missing.pdk", run / "Settings" / "dangling-inside.pdk");
    // The names are std::string so that "a\0b" keeps all three bytes and is not cut to "a". Some
    // of them would end up inside, such as "./Settings/appsettings.pdk", but a name with dot parts
    // is refused and not tidied up. The backslash is refused too, although Linux allows it in file
    // names.
    for (const std::string& name : std::vector<std::string>{
             "", "/etc/passwd", "../secret.txt", "Settings/../../secret.txt", "./Settings/appsettings.pdk",
             "Settings/./appsettings.pdk", "Settings/", "..", ".", "link/secret.txt", "secret-link.pdk",
             "Settings\\..\\..\\secret.txt", std::string("a\0b", 3), "//secret.txt", "dangling.pdk",
             "Settings/alias.pdk", "Settings/dangling-inside.pdk"})
        EXPECT_EQ(web::pathInsideRunDirectory(run, name), std::nullopt) << name;
}

TEST_F(PageActionTest, ActionsAreParsedWithTheirFields)
{
    struct Case {
        const char* body;
        Kind kind;
        std::uint32_t window;
        int number;
    };
    const Case cases[] = {
        {R"({"kind":"activate","window":65552})", Kind::Activate, 65552, 0},
        {R"({"kind":"click","control":65560})", Kind::Click, 65560, 0},
        {R"({"kind":"pick","control":7,"index":2})", Kind::Pick, 7, 2},
        {R"({"kind":"drag","control":7,"position":15})", Kind::Drag, 7, 15},
        {R"({"kind":"key","control":7,"key":"pageup"})", Kind::Key, 7, 0x21},
        {R"({"kind":"menu","window":9,"command":32774})", Kind::Menu, 9, 32774},
        {R"({"kind":"answer","answer":6})", Kind::Answer, 0, 6},
        {R"({"kind":"cancelFile"})", Kind::CancelFile, 0, 0},
        {R"({"kind":"escape","window":9})", Kind::Escape, 9, 0},
    };
    for (const Case& c : cases) {
        const auto action = web::parseUserAction(c.body, run);
        ASSERT_TRUE(action) << c.body << ": " << action.error();
        EXPECT_EQ(action->kind, c.kind) << c.body;
        EXPECT_EQ(action->window, c.window) << c.body;
        EXPECT_EQ(action->number, c.number) << c.body;
    }

    const auto check = web::parseUserAction(R"({"kind":"check","control":3,"ticked":true})", run);
    ASSERT_TRUE(check) << check.error();
    EXPECT_TRUE(check->ticked);
    const auto start = web::parseUserAction(R"({"kind":"start","application":"gsview","variant":"no-document"})", run);
    ASSERT_TRUE(start) << start.error();
    EXPECT_EQ(start->name, "gsview");
    EXPECT_EQ(start->variant, "no-document");
    const auto cap = web::parseUserAction(R"({"kind":"cap","values":[0,-300,0,0,2000000,5]})", run);
    ASSERT_TRUE(cap) << cap.error();
    EXPECT_EQ(cap->cap, (std::array<int, 6>{0, -300, 0, 0, 100000, 5})) << "absurd values are cut down";
    const auto focus = web::parseUserAction(R"({"kind":"focus","focused":true})", run);
    ASSERT_TRUE(focus) << focus.error();
    EXPECT_EQ(focus->kind, Kind::Focus);
    EXPECT_TRUE(focus->ticked);
    const auto file = web::parseUserAction(R"({"kind":"chooseFile","path":"Settings/mine.pdk"})", run);
    ASSERT_TRUE(file) << file.error();
    EXPECT_EQ(file->name, (run / "Settings" / "mine.pdk").string());
}

TEST_F(PageActionTest, MalformedActionsAreRefusedWithAReason)
{
    struct Case {
        const char* body;
        const char* errorMentions;
    };
    const Case cases[] = {
        {"", "JSON object"},
        {"[1,2]", "JSON object"},
        {"{\"kind\":", "JSON object"},
        {R"({"window":3})", "\"kind\""},
        {R"({"kind":"format-disk"})", "unknown action"},
        {R"({"kind":"click"})", "\"window\""},
        {R"({"kind":"click","control":"65560"})", "\"control\""},
        {R"({"kind":"pick","control":7,"index":99999999999})", "out of range"},
        {R"({"kind":"click","control":18446744073709551615})", "out of range"},
        {R"({"kind":"close","window":4294967296})", "out of range"},
        {R"({"kind":"close","window":-1})", "out of range"},
        {R"({"kind":"pick","control":7,"index":18446744073709551615})", "out of range"},
        {R"({"kind":"pick","control":7,"index":1.5})", "\"index\""},
        {R"({"kind":"check","control":3,"ticked":1})", "\"ticked\""},
        {R"({"kind":"key","control":7,"key":"delete"})", "unknown key"},
        {R"({"kind":"cap","values":[1,2,3]})", "six integers"},
        {R"({"kind":"cap","values":[1,2,3,4,5,"6"]})", "six integers"},
        {R"({"kind":"start"})", "\"application\""},
        {R"({"kind":"chooseFile","path":"../secret.txt"})", "inside the run directory"},
        {R"({"kind":"chooseFile","path":"/etc/passwd"})", "inside the run directory"},
        {R"({"kind":"chooseFile"})", "\"path\""},
        {R"({"kind":"focus"})", "\"focused\""},
        {R"({"kind":"focus","focused":"yes"})", "\"focused\""},
    };
    for (const Case& c : cases) {
        const auto action = web::parseUserAction(c.body, run);
        ASSERT_FALSE(action) << c.body;
        EXPECT_NE(action.error().find(c.errorMentions), std::string::npos) << c.body << ": " << action.error();
    }
}

}  // namespace
