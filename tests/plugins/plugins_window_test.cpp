#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PluginWindowFixture.h"
#include "desktop/Trace.h"
#include "desktop/apps/PostedMessageStandIns.h"
#include "desktop/apps/StandInApp.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

namespace {

using plugin_test::commandLine;
using plugin_test::keyDownLine;
using plugin_test::keyPressLines;
using plugin_test::PluginUnderTest;
using Lines = std::vector<std::string>;

constexpr unsigned pageUp = 33, pageDown = 34, left = 37, up = 38, right = 39, down = 40;

// Stand-ins on a fresh desktop, and each plug-in loaded once for the whole test.
class PluginWindowTest : public plugin_test::PluginWindowFixture {
protected:
    PluginWindowTest() { desktop::addPostedMessageStandIns(catalog); }

    desktop::StandInApp& start(const std::string& app, const std::string& variant = "")
    {
        apps.push_back(catalog.create(app, variant, trace));
        EXPECT_NE(apps.back(), nullptr) << app << " " << variant;
        return *apps.back();
    }

    // Calls one entry and returns the trace lines of what the stand-ins received from it.
    Lines callAndCollect(const PluginUnderTest& plugin, std::size_t function, std::int32_t value, std::int32_t& result)
    {
        // The trace grows over a whole test, so the position before the call is remembered to keep
        // the lines of earlier calls out of the result.
        const std::size_t mark = trace.lines().size();
        result = plugin.call(function, value);
        // Posted messages wait in the queue until it is pumped, so reading the trace before this
        // would miss them.
        platform::pumpMessages();
        return trace.linesSince(mark);
    }

    desktop::StandInCatalog catalog;
};

TEST_F(PluginWindowTest, TitleRulesDecideWhichWindowsMatch)
{
    struct Case {
        std::string file;
        std::string title;
        bool matches;
    };
    // The class is the same for these windows, which leaves the title to decide. Upper and lower
    // case count: "GSview" is taken and "gsview" is not. PdfNudge.dll takes "Acrobat" at the start
    // or the end, but for MailNudge.dll the bare word is not enough: "News - Netscape" is refused
    // while "Netscape Folder - Inbox" is taken.
    const Case cases[] = {
        {"PsNudge.dll", "golfer.ps - GSview", true},
        {"PsNudge.dll", "GSview", true},
        {"PsNudge.dll", "golfer.ps - gsview", false},
        {"WebNudge.dll", "News - Microsoft Internet Explorer", true},
        {"WebNudge.dll", "News - Netscape", false},
        {"WebNudge.dll", "News - microsoft internet explorer", false},
        {"PdfNudge.dll", "Acrobat Reader - [manual.pdf]", true},
        {"PdfNudge.dll", "Notes on Acrobat", true},
        {"PdfNudge.dll", "acrobat", false},
        {"MailNudge.dll", "Netscape Folder - Inbox", true},
        {"MailNudge.dll", "Netscape Newsgroup - comp.infosystems.www", true},
        {"MailNudge.dll", "News - Netscape", false},
        {"outlook97/outlook.dll", "Inbox - Microsoft Outlook", true},
        {"outlook97/outlook.dll", "Inbox - Outlook Express", false},
        {"outlook97/outlook.dll", "Inbox - microsoft outlook", false},
        {"outlook2000/outlook.dll", "Inbox - Microsoft Outlook", true},
        {"outlook2000/outlook.dll", "Outlook Express", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file + " / " + test.title);
        const PluginUnderTest& tested = plugin(test.file);
        ASSERT_TRUE(tested.loaded());
        EXPECT_EQ(tested.match(startWindow("AnyClass", test.title).mainWindow()), test.matches);
        EXPECT_FALSE(tested.match(nullptr));
    }
}

// One row of the tables below. From expected the test derives two checks, the exact trace lines
// and whether the entry returns nonzero.
struct ActionCase {
    std::string file;
    std::string app;
    std::string variant;
    std::size_t function;
    std::int32_t value;
    Lines expected;  // empty: nothing posted, and the entry returns 0
};

const std::string gsviewImage = "post gsview gsview_img_class \"GSview\"";
const std::string iePage = "post ie5 Internet Explorer_Server \"\"";
const std::string ieFrame = "post ie5 IEFrame \"News - Microsoft Internet Explorer\"";
const std::string acrobatView = "post acrobat Afx:400000:8 \"\"";
const std::string acrobatFrame = "post acrobat AcrobatSDIWindow \"Acrobat Reader - [manual.pdf]\"";
const std::string mailFrame = "post netscape-mail Afx:400000:3:10011:6 \"Netscape Folder - Inbox\"";
const std::string mailView = "post netscape-mail Afx:400000:3028 \"\"";

// Where 0 posts a direction, it is the one opposite to a positive value: up for function 0 of
// PsNudge.dll, but down for function 1 of WebNudge.dll. Variants take targets away. In no-document
// PdfNudge.dll has no view to send keys to, yet function 2 still posts 6053, as its command goes
// to the frame. Function 3 of WebNudge.dll falls silent in no-page although its command goes to
// the frame too. The newsgroup row spells out its prefix because its title differs from mailFrame.
const std::vector<ActionCase> psWebPdfMailCases = {
    {"PsNudge.dll", "gsview", "", 0, 320, keyPressLines(gsviewImage, down)},
    {"PsNudge.dll", "gsview", "", 0, 0, keyPressLines(gsviewImage, up)},
    {"PsNudge.dll", "gsview", "", 0, -250, keyPressLines(gsviewImage, up)},
    {"PsNudge.dll", "gsview", "", 1, 150, keyPressLines(gsviewImage, pageDown)},
    {"PsNudge.dll", "gsview", "", 1, -150, keyPressLines(gsviewImage, pageUp)},
    {"PsNudge.dll", "gsview", "", 2, 200, keyPressLines(gsviewImage, right)},
    {"PsNudge.dll", "gsview", "", 2, -200, keyPressLines(gsviewImage, left)},
    {"PsNudge.dll", "gsview", "no-document", 0, 320, {}},
    {"PsNudge.dll", "gsview", "no-document", 2, -200, {}},
    {"WebNudge.dll", "ie5", "", 0, 300, keyPressLines(iePage, pageUp)},
    {"WebNudge.dll", "ie5", "", 0, -300, keyPressLines(iePage, pageDown)},
    {"WebNudge.dll", "ie5", "", 1, 200, keyPressLines(iePage, up)},
    {"WebNudge.dll", "ie5", "", 1, 0, keyPressLines(iePage, down)},
    {"WebNudge.dll", "ie5", "", 2, 200, keyPressLines(iePage, left)},
    {"WebNudge.dll", "ie5", "", 2, -200, keyPressLines(iePage, right)},
    {"WebNudge.dll", "ie5", "", 3, 200, {commandLine(ieFrame, 41250)}},
    {"WebNudge.dll", "ie5", "", 3, -200, {commandLine(ieFrame, 41249)}},
    {"WebNudge.dll", "ie5", "no-page", 0, 300, {}},
    {"WebNudge.dll", "ie5", "no-page", 3, 200, {}},
    {"PdfNudge.dll", "acrobat", "", 0, 260, keyPressLines(acrobatView, down)},
    {"PdfNudge.dll", "acrobat", "", 0, -260, keyPressLines(acrobatView, up)},
    {"PdfNudge.dll", "acrobat", "", 1, 160, keyPressLines(acrobatView, pageDown)},
    {"PdfNudge.dll", "acrobat", "", 1, -160, keyPressLines(acrobatView, pageUp)},
    {"PdfNudge.dll", "acrobat", "", 2, 200, {commandLine(acrobatFrame, 6052)}},
    {"PdfNudge.dll", "acrobat", "", 2, 0, {commandLine(acrobatFrame, 6053)}},
    {"PdfNudge.dll", "acrobat", "no-document", 0, 260, {}},
    {"PdfNudge.dll", "acrobat", "no-document", 1, -160, {}},
    {"PdfNudge.dll", "acrobat", "no-document", 2, -200, {commandLine(acrobatFrame, 6053)}},
    {"MailNudge.dll", "netscape-mail", "", 0, 250, {commandLine(mailFrame, 34410)}},
    {"MailNudge.dll", "netscape-mail", "", 0, -250, {commandLine(mailFrame, 34411)}},
    {"MailNudge.dll", "netscape-mail", "", 1, 400, {commandLine(mailFrame, 34412)}},
    {"MailNudge.dll", "netscape-mail", "", 1, -400, {commandLine(mailFrame, 34441)}},
    {"MailNudge.dll", "netscape-mail", "", 2, 300, {commandLine(mailFrame, 10032)}},
    {"MailNudge.dll", "netscape-mail", "", 2, -300, {commandLine(mailFrame, 10032)}},
    {"MailNudge.dll", "netscape-mail", "", 2, 0, {commandLine(mailFrame, 10032)}},
    {"MailNudge.dll", "netscape-mail", "", 3, 250, {commandLine(mailFrame, 62537)}},
    {"MailNudge.dll", "netscape-mail", "", 3, -250, {commandLine(mailFrame, 62538)}},
    {"MailNudge.dll", "netscape-mail", "", 4, 300, keyPressLines(mailView, down)},
    {"MailNudge.dll", "netscape-mail", "", 4, -300, keyPressLines(mailView, up)},
    {"MailNudge.dll", "netscape-mail", "", 5, 300, keyPressLines(mailView, pageDown)},
    {"MailNudge.dll", "netscape-mail", "", 5, -300, keyPressLines(mailView, pageUp)},
    {"MailNudge.dll", "netscape-mail", "shallow", 4, 300, {}},
    {"MailNudge.dll", "netscape-mail", "shallow", 5, -300, {}},
    {"MailNudge.dll",
     "netscape-mail",
     "shallow",
     0,
     250,
     {commandLine("post netscape-mail Afx:400000:3:10011:6 \"Netscape Folder - Inbox\"", 34410)}},
    {"MailNudge.dll",
     "netscape-mail",
     "newsgroup",
     1,
     400,
     {commandLine("post netscape-mail Afx:400000:3:10011:6 \"Netscape Newsgroup - comp.infosystems.www\"", 34412)}},
};

const std::string outlook97Frame = "post outlook97 rctrl_renwnd32 \"Sent Items - Microsoft Outlook\"";
const std::string outlook97Mails = "post outlook97 SUPERGRID \"Messages\"";
const std::string outlook97Contacts = "post outlook97 rctrl_renwnd32 \"Contacts\"";
// Both toolbars have the class MsoCommandBar, so the title is what tells Standard from Advanced in
// the trace.
const std::string outlook97Standard = "post outlook97 MsoCommandBar \"Standard\"";
const std::string outlook97Advanced = "post outlook97 MsoCommandBar \"Advanced\"";
const std::string outlook2000Frame = "post outlook2000 rctrl_renwnd32 \"Sent Items - Microsoft Outlook\"";
const std::string outlook2000Mails = "post outlook2000 SUPERGRID \"Messages\"";
const std::string outlook2000Contacts = "post outlook2000 rctrl_renwnd32 \"Contacts\"";
// Target of function 3 of the 2000 library, for which one call must give three key-down messages
// and no key-up.
const std::string outlook2000Preview = "post outlook2000 PreviewText \"\"";
const std::string outlook2000Standard = "post outlook2000 MsoCommandBar \"Standard\"";

// Function 0 posts to the mail list, function 1 to the contacts window and function 2 to whichever
// of them is there. Later entry numbers differ between the libraries: command 66742 is function 4
// in the 97 one and function 5 in the 2000 one. The 97 library posts toolbar commands to both
// Standard and Advanced, and to Standard alone in short-toolbar. For some entries 0 means nothing
// to do: function 3 of the 97 library posts 67242 for 200 and for -200, but nothing for 0.
const std::vector<ActionCase> outlookCases = {
    {"outlook97/outlook.dll", "outlook97", "", 0, 200, keyPressLines(outlook97Mails, down)},
    {"outlook97/outlook.dll", "outlook97", "", 0, -200, keyPressLines(outlook97Mails, up)},
    {"outlook97/outlook.dll", "outlook97", "", 1, 200, {}},
    {"outlook97/outlook.dll", "outlook97", "contacts", 1, 200, keyPressLines(outlook97Contacts, down)},
    {"outlook97/outlook.dll", "outlook97", "contacts", 0, 200, {}},
    {"outlook97/outlook.dll", "outlook97", "", 2, 0, keyPressLines(outlook97Mails, up)},
    {"outlook97/outlook.dll", "outlook97", "contacts", 2, 200, keyPressLines(outlook97Contacts, down)},
    {"outlook97/outlook.dll", "outlook97", "", 3, 200, {commandLine(outlook97Frame, 67242)}},
    {"outlook97/outlook.dll", "outlook97", "", 3, -200, {commandLine(outlook97Frame, 67242)}},
    {"outlook97/outlook.dll", "outlook97", "", 3, 0, {}},
    {"outlook97/outlook.dll",
     "outlook97",
     "",
     4,
     200,
     {commandLine(outlook97Standard, 66742), commandLine(outlook97Advanced, 66742)}},
    {"outlook97/outlook.dll",
     "outlook97",
     "",
     5,
     -200,
     {commandLine(outlook97Standard, 66753), commandLine(outlook97Advanced, 66753)}},
    {"outlook97/outlook.dll",
     "outlook97",
     "",
     6,
     200,
     {commandLine(outlook97Standard, 66576), commandLine(outlook97Advanced, 66576)}},
    {"outlook97/outlook.dll", "outlook97", "", 6, 0, {}},
    {"outlook97/outlook.dll", "outlook97", "no-toolbar", 6, 200, {}},
    {"outlook97/outlook.dll", "outlook97", "short-toolbar", 6, 200, {commandLine(outlook97Standard, 66576)}},
    {"outlook97/outlook.dll", "outlook97", "short-toolbar", 4, -200, {commandLine(outlook97Standard, 66742)}},
    {"outlook2000/outlook.dll", "outlook2000", "", 0, 200, keyPressLines(outlook2000Mails, down)},
    {"outlook2000/outlook.dll", "outlook2000", "", 0, -200, keyPressLines(outlook2000Mails, up)},
    {"outlook2000/outlook.dll", "outlook2000", "", 1, 200, {}},
    {"outlook2000/outlook.dll", "outlook2000", "contacts", 1, -200, keyPressLines(outlook2000Contacts, up)},
    {"outlook2000/outlook.dll", "outlook2000", "contacts", 2, 200, keyPressLines(outlook2000Contacts, down)},
    {"outlook2000/outlook.dll", "outlook2000", "", 2, 200, keyPressLines(outlook2000Mails, down)},
    {"outlook2000/outlook.dll",
     "outlook2000",
     "",
     3,
     300,
     {keyDownLine(outlook2000Preview, down), keyDownLine(outlook2000Preview, down),
      keyDownLine(outlook2000Preview, down)}},
    {"outlook2000/outlook.dll",
     "outlook2000",
     "",
     3,
     -300,
     {keyDownLine(outlook2000Preview, up), keyDownLine(outlook2000Preview, up), keyDownLine(outlook2000Preview, up)}},
    {"outlook2000/outlook.dll", "outlook2000", "", 4, -200, {commandLine(outlook2000Frame, 67149)}},
    {"outlook2000/outlook.dll", "outlook2000", "", 4, 0, {}},
    {"outlook2000/outlook.dll", "outlook2000", "", 5, 200, {commandLine(outlook2000Standard, 66742)}},
    {"outlook2000/outlook.dll", "outlook2000", "", 6, -200, {commandLine(outlook2000Standard, 66753)}},
    {"outlook2000/outlook.dll", "outlook2000", "", 7, 200, {commandLine(outlook2000Standard, 66576)}},
    {"outlook2000/outlook.dll", "outlook2000", "", 7, 0, {}},
    {"outlook2000/outlook.dll", "outlook2000", "no-toolbar", 5, 200, {}},
    {"outlook2000/outlook.dll", "outlook2000", "short-toolbar", 5, 200, {commandLine(outlook2000Standard, 66742)}},
};

// Takes the rows of both tables through the same sequence. A failed ASSERT leaves the function at
// once, so a library that does not load or match ends the run, while a wrong message lets the
// later rows go on.
TEST_F(PluginWindowTest, EntriesPostTheirKeysAndCommandsToTheirTargets)
{
    for (const std::vector<ActionCase>* cases : {&psWebPdfMailCases, &outlookCases}) {
        for (const ActionCase& action : *cases) {
            SCOPED_TRACE(action.file + " " + action.app + " " + action.variant + " function " +
                         std::to_string(action.function) + " value " + std::to_string(action.value));
            const PluginUnderTest& tested = plugin(action.file);
            ASSERT_TRUE(tested.loaded());
            desktop::StandInApp& app = start(action.app, action.variant);
            // The library stays loaded between rows and may still hold the window of the row
            // before. Forgetting has to come before the match, or the new window would be
            // forgotten as well.
            tested.initialize();
            ASSERT_TRUE(tested.match(app.mainWindow()));
            std::int32_t result = 0;
            EXPECT_EQ(callAndCollect(tested, action.function, action.value, result), action.expected);
            // A row with expected lines requires a nonzero return, an empty row requires 0. The
            // call in the statement above fills result.
            EXPECT_EQ(result != 0, !action.expected.empty());
            apps.clear();
        }
    }
}

TEST_F(PluginWindowTest, AKeyPressCarriesTheKeysScanCodeInLParam)
{
    const PluginUnderTest& psNudge = plugin("PsNudge.dll");
    ASSERT_TRUE(psNudge.match(start("gsview").mainWindow()));
    std::int32_t result = 0;
    // The low word of lParam is the repeat count 1, bits 16 to 23 hold the scan code 0x50 and bit
    // 24 marks an extended key. The release also sets bits 30 and 31, for a key that was down and
    // is going up, which turns 0x01500001 into 0xC1500001.
    EXPECT_EQ(callAndCollect(psNudge, 0, 320, result),
              (Lines{"post gsview gsview_img_class \"GSview\" WM_KEYDOWN wParam=40 lParam=0x01500001",
                     "post gsview gsview_img_class \"GSview\" WM_KEYUP wParam=40 lParam=0xC1500001"}));
    EXPECT_NE(result, 0);
}

TEST_F(PluginWindowTest, EntriesActOnTheLastMatchedWindowUntilInitializeForgetsIt)
{
    const PluginUnderTest& psNudge = plugin("PsNudge.dll");
    psNudge.initialize();
    desktop::StandInApp& gsview = start("gsview");
    desktop::StandInApp& browser = start("ie5");
    std::int32_t result = 0;

    // Nothing matched yet: nothing to act on.
    EXPECT_EQ(callAndCollect(psNudge, 0, 320, result), Lines{});
    EXPECT_EQ(result, 0);

    ASSERT_TRUE(psNudge.match(gsview.mainWindow()));
    // A refused window must not replace the recorded one: after the browser and null are turned
    // down, the entry still posts to gsview.
    EXPECT_FALSE(psNudge.match(browser.mainWindow()));
    EXPECT_FALSE(psNudge.match(nullptr));
    EXPECT_EQ(callAndCollect(psNudge, 0, 320, result), keyPressLines(gsviewImage, down));

    // The viewer is still open here, so the silence that follows comes from initialize and not
    // from a missing window.
    psNudge.initialize();
    EXPECT_EQ(callAndCollect(psNudge, 0, 320, result), Lines{});
    EXPECT_EQ(result, 0);
}

TEST_F(PluginWindowTest, AClosedApplicationMakesTheEntriesPostNothing)
{
    const PluginUnderTest& pdfNudge = plugin("PdfNudge.dll");
    ASSERT_TRUE(pdfNudge.match(start("acrobat").mainWindow()));
    apps.clear();
    // Starts nonzero, so that the 0 checked below has to come from the entry.
    std::int32_t result = 1;
    EXPECT_EQ(callAndCollect(pdfNudge, 0, 260, result), Lines{});
    EXPECT_EQ(result, 0);
    // Function 2 posts to the frame and function 0 to the view inside it, as the table above
    // shows, so the two calls cover both kinds of target.
    EXPECT_EQ(callAndCollect(pdfNudge, 2, 260, result), Lines{});
    EXPECT_EQ(result, 0);
}

TEST_F(PluginWindowTest, Outlook97PostsToTheSecondTargetAloneWhenThereIsNoThird)
{
    const PluginUnderTest& outlook = plugin("outlook97/outlook.dll");
    apps.push_back(std::make_unique<desktop::StandInApp>(
        "window",
        desktop::WindowTreeLayout{
            "rctrl_renwnd32",
            "Inbox - Microsoft Outlook",
            {{"AfxWnd", "", {}}, {"MsoCommandBar", "Menu Bar", {}}, {"MsoCommandBar", "Standard", {}}}},
        trace));
    ASSERT_TRUE(outlook.match(apps.back()->mainWindow()));
    std::int32_t result = 0;
    EXPECT_EQ(callAndCollect(outlook, 6, 200, result),
              Lines{commandLine("post window MsoCommandBar \"Standard\"", 66576)});
    EXPECT_NE(result, 0);

    // Without even the second target nothing is posted.
    apps.clear();
    // This tree ends at the menu bar, which has the same class as the toolbars. The entry must not
    // settle for it in place of Standard.
    apps.push_back(std::make_unique<desktop::StandInApp>(
        "window",
        desktop::WindowTreeLayout{
            "rctrl_renwnd32", "Inbox - Microsoft Outlook", {{"AfxWnd", "", {}}, {"MsoCommandBar", "Menu Bar", {}}}},
        trace));
    ASSERT_TRUE(outlook.match(apps.back()->mainWindow()));
    EXPECT_EQ(callAndCollect(outlook, 6, 200, result), Lines{});
    EXPECT_EQ(result, 0);
}

// Windows that look like a plug-in's application but are not: they have every window the entries
// search, so a plug-in that took one would show in the trace.
TEST_F(PluginWindowTest, LookAlikeApplicationsAreNotTaken)
{
    const struct {
        std::string file;
        std::string app;
        std::string variant;
    } cases[] = {
        {"outlook97/outlook.dll", "outlook97", "express"},
        {"outlook2000/outlook.dll", "outlook2000", "express"},
        {"PsNudge.dll", "gsview", "lowercase-title"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.file + " " + each.app + " " + each.variant);
        const PluginUnderTest& tested = plugin(each.file);
        ASSERT_TRUE(tested.loaded());
        tested.initialize();
        desktop::StandInApp& app = start(each.app, each.variant);
        EXPECT_FALSE(tested.match(app.mainWindow()));
        for (std::size_t function = 0; function < tested.functions().size(); ++function) {
            std::int32_t result = 1;
            // The value has to be nonzero: some Outlook entries post nothing for 0 even on their
            // own application, and a wrongly taken window would then go unnoticed.
            EXPECT_EQ(callAndCollect(tested, function, 300, result), Lines{}) << "function " << function;
            EXPECT_EQ(result, 0);
        }
        apps.clear();
    }
}

}
