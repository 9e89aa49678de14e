// The snapshot as the page reads it, and the board that hands it from the user-interface thread to the
// server's threads.

#include "web/snapshot/SnapshotBoard.h"
#include "web/snapshot/SnapshotJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <thread>

namespace {

using nlohmann::json;
using namespace web;

// Checks how a Snapshot is written as JSON and how SnapshotBoard numbers and hands out what is
// published. This function builds one filled desktop with a message box, a dialog and an
// application window, in the order in which the JSON test addresses them by index. The board tests
// publish it, change a field and publish again: equal content keeps the version, different content
// raises it by one. From the version a page already has, changesSince then chooses between
// nothing, a patch and the whole snapshot.
Snapshot dialogInFront()
{
    Snapshot snapshot;
    snapshot.desktopName = "the X11 display :3";
    snapshot.foreground = 70;
    snapshot.foregroundTitle = "Vantorix Office";
    snapshot.foregroundClass = "#32770";
    snapshot.receivingHandler = "";
    snapshot.litAxis = 2;

    WindowState dialog;
    dialog.window = 70;
    dialog.kind = WindowKind::Dialog;
    dialog.title = "Vantorix Office";
    dialog.className = "#32770";
    dialog.width = 669;
    dialog.height = 432;
    // Makes a plain entry that carries out a command. The fourth field marks a separator, the
    // fifth holds the entries of a pop-up, and a sixth, given only for Help, sets the entry to the
    // right.
    const auto command = [](const char* text, unsigned id) { return MenuItem{text, id, true, false, {}}; };
    const MenuItem separator{"", 0, true, true, {}};
    // Covers the three shapes at the top level: a pop-up with entries and no command, a plain
    // command, and a command aligned to the right.
    dialog.menu = {
        MenuItem{"File", 0, true, false, {command("Load Setting", 32777), separator, command("Exit", 32774)}},
        command("About", 32776), MenuItem{"&Help", 57670, true, false, {}, true}};
    dialog.captionButtons = {true, true};
    dialog.fontFamily = "Carlito";

    ControlState combo;
    combo.window = 71;
    combo.id = 1002;
    combo.kind = ControlKind::ComboBox;
    combo.entries = {"Excel", "PowerPoint"};
    combo.selection = 1;
    ControlState slider;
    slider.window = 72;
    slider.id = 1013;
    slider.kind = ControlKind::Slider;
    slider.minimum = 1;
    slider.maximum = 20;
    slider.position = 10;
    ControlState label;
    label.window = 73;
    label.id = 1040;
    label.kind = ControlKind::Picture;
    label.pictureVersion = 4;
    label.fill = "#ff0000";
    ControlState check;
    check.window = 74;
    check.kind = ControlKind::CheckBox;
    check.checked = true;
    // The JSON test finds the controls by their place in this list, so a new one belongs at the
    // end.
    dialog.controls = {combo, slider, label, check};

    WindowState box;
    box.window = 80;
    box.kind = WindowKind::MessageBox;
    box.title = "Why you want to leave so early??";
    box.boxText = "Are you sure to quit?";
    box.answers = {6, 7};

    WindowState sheet;
    sheet.window = 90;
    sheet.kind = WindowKind::Application;
    sheet.application = "excel";
    sheet.state = "zoom 100";

    snapshot.windows = {box, dialog, sheet};
    snapshot.standInKinds = {{"excel", {"no-document"}}};
    snapshot.runningStandIns = {"excel"};
    snapshot.capValues = {0, 0, 300, 0, 0, 0};
    snapshot.motionEventsSent = 12;
    snapshot.trace = {{41, "post gsview ..."}};
    snapshot.colours = {{"face", "#c0c0c0"}, {"title", "#000080"}};
    return snapshot;
}

TEST(SnapshotJsonTest, CarriesWhatThePageDraws)
{
    // The text is parsed before it is compared, so the order of keys and the spacing do not
    // matter.
    const json document = json::parse(snapshotToJson(dialogInFront()));
    EXPECT_EQ(document["desktop"], "the X11 display :3");
    EXPECT_EQ(document["foreground"]["window"], 70);
    // An empty handler is written as an empty text and not left out.
    EXPECT_EQ(document["foreground"]["handler"], "");
    EXPECT_EQ(document["litAxis"], 2);

    const json& box = document["windows"][0];
    EXPECT_EQ(box["kind"], "messagebox");
    EXPECT_EQ(box["text"], "Are you sure to quit?");
    EXPECT_EQ(box["answers"], json::array({6, 7}));

    const json& dialog = document["windows"][1];
    EXPECT_EQ(dialog["kind"], "dialog");
    EXPECT_EQ(dialog["menu"][0]["items"][0]["command"], 32777);
    EXPECT_EQ(dialog["menu"][0]["items"][1]["separator"], true);
    EXPECT_FALSE(dialog["menu"][0].contains("command")) << "a pop-up has no command of its own";
    EXPECT_EQ(dialog["menu"][1]["command"], 32776);
    EXPECT_EQ(dialog["menu"][1]["rightAligned"], false);
    EXPECT_EQ(dialog["menu"][2]["rightAligned"], true);
    EXPECT_EQ(dialog["captionButtons"], json({{"close", true}, {"minimize", true}}));
    EXPECT_EQ(dialog["fontFamily"], "Carlito");
    // The application window never sets its caption buttons, so this shows the defaults, both
    // false.
    EXPECT_EQ(document["windows"][2]["captionButtons"], json({{"close", false}, {"minimize", false}}));
    // A list of pairs that each begin with a text is read by the library as an object, so the
    // colours are expected as names with values, not as an array.
    EXPECT_EQ(document["colours"], json({{"face", "#c0c0c0"}, {"title", "#000080"}}));
    const json& controls = dialog["controls"];
    EXPECT_EQ(controls[0]["kind"], "combobox");
    EXPECT_EQ(controls[0]["entries"], json::array({"Excel", "PowerPoint"}));
    EXPECT_EQ(controls[0]["selection"], 1);
    EXPECT_EQ(controls[1]["kind"], "slider");
    EXPECT_EQ(controls[1]["position"], 10);
    EXPECT_EQ(controls[1]["maximum"], 20);
    EXPECT_EQ(controls[2]["kind"], "picture");
    EXPECT_EQ(controls[2]["pictureVersion"], 4);
    EXPECT_EQ(controls[2]["fill"], "#ff0000");
    EXPECT_EQ(controls[3]["checked"], true);

    const json& sheet = document["windows"][2];
    EXPECT_EQ(sheet["application"], "excel");
    EXPECT_EQ(sheet["state"], "zoom 100");
    EXPECT_EQ(document["standIns"]["kinds"][0]["variants"], json::array({"no-document"}));
    EXPECT_EQ(document["standIns"]["running"], json::array({"excel"}));
    EXPECT_EQ(document["cap"]["values"], json::array({0, 0, 300, 0, 0, 0}));
    EXPECT_EQ(document["cap"]["sent"], 12);
    EXPECT_EQ(document["trace"][0]["number"], 41);
}

TEST(SnapshotJsonTest, TextsThatAreNotUtf8AreReplacedNotRejected)
{
    Snapshot snapshot;
    // In UTF-8 the byte E9 would start a sequence of three, but a blank follows, and FF occurs
    // nowhere. The JSON library throws on such bytes by default; here each becomes the replacement
    // character, EF BF BD.
    snapshot.foregroundTitle = "Caf\xE9 \xFF";
    // The length is given so that the text keeps its zero byte, which must survive the way through
    // JSON.
    snapshot.trace = {{1, std::string("a\0b", 3)}};
    const json document = json::parse(snapshotToJson(snapshot));
    EXPECT_EQ(document["foreground"]["title"], "Caf\xEF\xBF\xBD \xEF\xBF\xBD");
    EXPECT_EQ(document["trace"][0]["text"], std::string("a\0b", 3));
}

TEST(SnapshotBoardTest, VersionAdvancesOnlyWhenSomethingChanged)
{
    SnapshotBoard board;
    // Before the first publication there is an empty text, which is not valid JSON, so a reader
    // must check for it before parsing.
    EXPECT_EQ(board.latest(), "");
    Snapshot snapshot = dialogInFront();
    EXPECT_EQ(board.publish(snapshot), 1u);
    EXPECT_EQ(board.publish(snapshot), 1u);
    // One number out of the whole snapshot, 300 turned to 0, is enough for a new version.
    snapshot.capValues[2] = 0;
    EXPECT_EQ(board.publish(snapshot), 2u);
    std::uint64_t version = 0;
    // The version is handed out beside the text and also stands inside it; the two must agree.
    const json document = json::parse(board.latest(&version));
    EXPECT_EQ(version, 2u);
    EXPECT_EQ(document["version"], 2);
}

TEST(SnapshotBoardTest, PicturesKeepTheirOwnVersions)
{
    SnapshotBoard board;
    // An unknown control has no picture and version 0, which no stored picture has, since counting
    // starts at 1.
    EXPECT_EQ(board.picture(5), std::nullopt);
    EXPECT_EQ(board.pictureVersion(5), 0u);
    // The result says whether the picture differs from the stored one. Here "one" gives version 1,
    // the same bytes again change nothing, and "two" gives version 2.
    EXPECT_TRUE(board.putPicture(5, "one"));
    EXPECT_FALSE(board.putPicture(5, "one"));
    EXPECT_TRUE(board.putPicture(5, "two"));
    EXPECT_EQ(board.pictureVersion(5), 2u);
    EXPECT_EQ(board.picture(5), "two");
    // The same bytes under another control count as new, because each control is compared and
    // numbered by itself.
    EXPECT_TRUE(board.putPicture(6, "one"));
    EXPECT_EQ(board.pictureVersion(6), 1u);
}

TEST(SnapshotBoardTest, TheListenerHearsOfEachNewVersionOnly)
{
    SnapshotBoard board;
    int heard = 0;
    board.onPublish([&] { ++heard; });
    EXPECT_EQ(board.publish(dialogInFront()), 1u);
    // A second snapshot built afresh, so the board has to compare contents and not objects.
    EXPECT_EQ(board.publish(dialogInFront()), 1u) << "nothing changed";
    Snapshot changed = dialogInFront();
    changed.motionEventsSent = 13;
    EXPECT_EQ(board.publish(changed), 2u);
    // Three publications but only two new versions, so two calls.
    EXPECT_EQ(heard, 2);
    std::uint64_t version = 0;
    EXPECT_EQ(json::parse(board.latest(&version))["cap"]["sent"], 13);
    EXPECT_EQ(version, 2u);

    // The listener holds a reference to a local, so it has to be taken off before that local is
    // gone whenever the board lives longer.
    board.onPublish(nullptr);
    changed.motionEventsSent = 14;
    board.publish(changed);
    EXPECT_EQ(heard, 2) << "a removed listener hears nothing";
}

TEST(SnapshotBoardTest, PicturesOfControlsNoLongerShownAreForgotten)
{
    SnapshotBoard board;
    board.putPicture(5, "five");
    board.putPicture(6, "six");
    // The function is asked with the number of a control's window, and false drops its picture.
    board.keepPicturesOf([](std::uint32_t window) { return window == 6; });
    EXPECT_EQ(board.picture(5), std::nullopt);
    EXPECT_EQ(board.picture(6), "six");
}

TEST(SnapshotBoardTest, APageThatHasSeenAVersionIsSentOnlyWhatChanged)
{
    SnapshotBoard board;
    EXPECT_EQ(board.changesSince(0), std::nullopt) << "nothing published yet";
    Snapshot snapshot = dialogInFront();
    // These lines follow the one entry the sample already has. Their text alone comes to more than
    // 21,000 characters, which gives the size limit on the patch below its meaning.
    for (std::uint64_t line = 1; line <= 300; ++line)
        snapshot.trace.push_back({line, "post x11 MuPDF \"pages.pdf - 1/5\" WM_KEYDOWN wParam=34 lParam=0x00000001"});
    board.publish(snapshot);
    // A tick of a held cap: the count moves on and two lines come, the oldest two go.
    snapshot.motionEventsSent = 1;
    snapshot.trace.erase(snapshot.trace.begin(), snapshot.trace.begin() + 2);
    snapshot.trace.push_back({301, "post x11 MuPDF \"pages.pdf - 2/5\" WM_KEYDOWN wParam=34 lParam=0x00000001"});
    snapshot.trace.push_back({302, "post x11 MuPDF \"pages.pdf - 2/5\" WM_KEYUP wParam=34 lParam=0xC0000001"});
    board.publish(snapshot);

    // Version 0 stands for a page that has seen nothing, so it gets the whole snapshot.
    const auto whole = board.changesSince(0);
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->whole);
    EXPECT_EQ(whole->json, board.latest());
    EXPECT_EQ(whole->version, 2u);

    const auto patch = board.changesSince(1);
    ASSERT_TRUE(patch);
    EXPECT_FALSE(patch->whole);
    EXPECT_EQ(patch->version, 2u);
    const json document = json::parse(patch->json);
    EXPECT_EQ(document["version"], 2);
    // Only the part that differs is listed, but that part is complete: the cap's values come along
    // although only the count changed, so a page can replace the part without merging.
    EXPECT_EQ(document["changed"], (json{{"cap", {{"values", snapshot.capValues}, {"sent", 1}}}}));
    ASSERT_EQ(document["trace"].size(), 2u);
    EXPECT_EQ(document["trace"][0]["number"], 301);
    EXPECT_EQ(document["trace"][1]["text"], snapshot.trace.back().text);
    // What the page rebuilds from the version it had and the patch is the latest snapshot.
    json rebuilt = json::parse(board.changesSince(0)->json);
    EXPECT_EQ(rebuilt["cap"], document["changed"]["cap"]);
    EXPECT_LT(patch->json.size(), 1024u) << patch->json;

    EXPECT_EQ(board.changesSince(2), std::nullopt) << "up to date";
    // Each round makes one new version, so the latest becomes 2 + versionsKept and version 1 falls
    // out of what is kept.
    for (int tick = 0; tick < static_cast<int>(SnapshotBoard::versionsKept); ++tick) {
        snapshot.motionEventsSent += 1;
        board.publish(snapshot);
    }
    EXPECT_TRUE(board.changesSince(1)->whole) << "a version no longer kept gets the whole snapshot";
    // The version just before the latest is still kept, so a page one step behind gets a patch.
    EXPECT_FALSE(board.changesSince(2 + SnapshotBoard::versionsKept - 1)->whole);
}

}  // namespace
