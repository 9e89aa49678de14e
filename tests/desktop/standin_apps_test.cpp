#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/apps/PostedMessageStandIns.h"
#include "desktop/apps/acrobat/AcrobatStandIn.h"
#include "desktop/apps/gsview/GsviewStandIn.h"
#include "desktop/apps/ie5/Ie5StandIn.h"
#include "desktop/apps/navigator/NavigatorStandIn.h"
#include "desktop/apps/netscape-mail/NetscapeMailStandIn.h"
#include "desktop/apps/outlook/OutlookStandIn.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

namespace {

using namespace desktop;

class StandInAppsTest : public testing::Test {
protected:
    StandInAppsTest() { addPostedMessageStandIns(catalog); }
    ~StandInAppsTest() override { platform::resetDesktop(); }

    static std::string title(HWND window)
    {
        char buffer[256] = {};
        GetWindowTextA(window, buffer, sizeof buffer);
        return buffer;
    }

    // Sends a full key stroke and delivers it before returning. One call moves a position by one
    // step, so the key-up must not count as a second move.
    static void press(HWND window, UINT virtualKey)
    {
        PostMessageA(window, WM_KEYDOWN, virtualKey, 0);
        PostMessageA(window, WM_KEYUP, virtualKey, 0);
        platform::pumpMessages();
    }

    // Pumps before returning, so the caller can check the effect on the next line.
    static void command(HWND window, UINT id)
    {
        PostMessageA(window, WM_COMMAND, id, 0);
        platform::pumpMessages();
    }

    StandInCatalog catalog;
    Trace trace;
};

// The windows each variant offers to the searches of the plug-ins and handlers.
TEST_F(StandInAppsTest, VariantsHaveOrLackTheWindowsTheSearchesLookFor)
{
    // A row with present set to false passes whichever step of the path fails. Where it matters
    // how far the tree still reaches, a second row shows it: ie5 "no-page" keeps the outer window
    // and lacks only the inner one.
    struct Case {
        std::string app;
        std::string variant;
        std::vector<const char*> classPath;
        bool present;
    };
    // The "shallow" variant of netscape-mail has its view one level higher, under two frames
    // instead of three. In the "contacts" variants a second rctrl_renwnd32 is found where the
    // other variants have SUPERGRID.
    const std::vector<Case> cases = {
        {"navigator", "", {"Afx:400000:3028"}, true},
        {"navigator", "no-view", {"Afx:400000:3028"}, false},
        {"ie5", "", {"Shell DocObject View", "Internet Explorer_Server"}, true},
        {"ie5", "no-page", {"Shell DocObject View", "Internet Explorer_Server"}, false},
        {"ie5", "no-page", {"Shell DocObject View"}, true},
        {"acrobat", "", {"MDIClient", "AcrobatDocument", "Afx:400000:8"}, true},
        {"acrobat", "no-document", {"MDIClient"}, true},
        {"acrobat", "no-document", {"MDIClient", "AcrobatDocument"}, false},
        {"netscape-mail", "", {"AfxFrameOrView42", "AfxFrameOrView42", "AfxFrameOrView42", "Afx:400000:3028"}, true},
        {"netscape-mail",
         "newsgroup",
         {"AfxFrameOrView42", "AfxFrameOrView42", "AfxFrameOrView42", "Afx:400000:3028"},
         true},
        {"netscape-mail", "shallow", {"AfxFrameOrView42", "AfxFrameOrView42", "AfxFrameOrView42"}, false},
        {"netscape-mail", "shallow", {"AfxFrameOrView42", "AfxFrameOrView42", "Afx:400000:3028"}, true},
        {"outlook97", "", {"rctrl_renwnd32", "SUPERGRID"}, true},
        {"outlook97", "contacts", {"rctrl_renwnd32", "SUPERGRID"}, false},
        {"outlook97", "contacts", {"rctrl_renwnd32", "rctrl_renwnd32"}, true},
        {"outlook97", "no-toolbar", {"AfxWnd"}, false},
        {"outlook2000", "", {"rctrl_renwnd32", "AfxWnd", "SUPERGRID"}, true},
        {"outlook2000", "contacts", {"rctrl_renwnd32", "AfxWnd", "rctrl_renwnd32"}, true},
        {"outlook2000", "contacts", {"rctrl_renwnd32", "AfxWnd", "SUPERGRID"}, false},
        {"outlook2000", "", {"AfxWnd"}, true},
        {"outlook2000", "no-toolbar", {"AfxWnd"}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.app + " " + test.variant);
        const std::unique_ptr<StandInApp> app = catalog.create(test.app, test.variant, trace);
        // Fatal, as the main window is asked for next. It ends the whole table and not only this
        // row.
        ASSERT_NE(app, nullptr);
        HWND window = app->mainWindow();
        // Once a step has found nothing the search must stop. FindWindowExA takes a null parent to
        // mean the desktop, so the next class would be looked for among the top-level windows and
        // could match an unrelated one. Each step follows the first child of the class and does
        // not go back to try its siblings.
        for (const char* className : test.classPath)
            window = window != nullptr ? FindWindowExA(window, nullptr, className, nullptr) : nullptr;
        EXPECT_EQ(window != nullptr, test.present);
    }
}

TEST_F(StandInAppsTest, TitlesCarryWhatTheWindowTestsLookFor)
{
    struct Case {
        std::string app;
        std::string variant;
        std::string title;
    };
    // Titles are compared whole. The "lowercase-title" variant differs from the plain gsview title
    // in case alone, and "express" leaves out "Microsoft Outlook".
    const Case cases[] = {
        {"navigator", "", "News - Netscape"},
        {"gsview", "", "golfer.ps - GSview"},
        {"gsview", "no-document", "GSview"},
        {"gsview", "lowercase-title", "golfer.ps - gsview"},
        {"ie5", "", "News - Microsoft Internet Explorer"},
        {"acrobat", "", "Acrobat Reader - [manual.pdf]"},
        {"netscape-mail", "", "Netscape Folder - Inbox"},
        {"netscape-mail", "newsgroup", "Netscape Newsgroup - comp.infosystems.www"},
        {"outlook97", "", "Sent Items - Microsoft Outlook"},
        {"outlook2000", "contacts", "Contacts - Microsoft Outlook"},
        {"outlook97", "express", "Inbox - Outlook Express"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.app + " " + test.variant);
        const std::unique_ptr<StandInApp> app = catalog.create(test.app, test.variant, trace);
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(title(app->mainWindow()), test.title);
    }
}

TEST_F(StandInAppsTest, DocumentViewsMoveWithTheKeysTheyReceive)
{
    GsviewStandIn gsview("", trace);
    ASSERT_NE(gsview.view(), nullptr);
    // Searches by title with any class. Only children of the main window are looked at, so the
    // main window's own title does not matter.
    EXPECT_EQ(gsview.view(), FindWindowExA(gsview.mainWindow(), nullptr, nullptr, "GSview"));
    press(gsview.view(), VK_DOWN);
    press(gsview.view(), VK_DOWN);
    press(gsview.view(), VK_PRIOR);
    press(gsview.view(), VK_LEFT);
    press(gsview.mainWindow(), VK_DOWN);  // not the view: no move
    EXPECT_EQ(gsview.position().line, 2);
    EXPECT_EQ(gsview.position().page, -1);
    EXPECT_EQ(gsview.position().column, -1);

    GsviewStandIn empty("no-document", trace);
    EXPECT_EQ(empty.view(), nullptr);
    // Without a document there is no view, so the main window is the only place to send the key,
    // and the position must stay at 0.
    press(empty.mainWindow(), VK_DOWN);
    EXPECT_EQ(empty.position().line, 0);
}

TEST_F(StandInAppsTest, AcrobatScrollsTheDocumentOnTopAndStepsItsZoom)
{
    AcrobatStandIn acrobat("", trace);
    ASSERT_NE(acrobat.hiddenDocumentView(), nullptr);
    press(acrobat.view(), VK_NEXT);
    // Goes to the document that is not on top and must not count: two presses, but only page 1.
    press(acrobat.hiddenDocumentView(), VK_NEXT);
    EXPECT_EQ(acrobat.position().page, 1);

    EXPECT_EQ(acrobat.zoomPercent(), 100);
    command(acrobat.mainWindow(), AcrobatStandIn::zoomInCommand);
    EXPECT_EQ(acrobat.zoomPercent(), 125);
    for (int step = 0; step < 10; ++step)
        command(acrobat.mainWindow(), AcrobatStandIn::zoomOutCommand);
    // One step up led from 100 to 125, and ten steps down end at 25, the lowest zoom, where
    // further steps change nothing.
    EXPECT_EQ(acrobat.zoomPercent(), 25);
    // At the lower limit a step up would still show, so an unchanged 25 proves that the command
    // was ignored.
    command(acrobat.view(), AcrobatStandIn::zoomInCommand);  // commands belong to the main window
    EXPECT_EQ(acrobat.zoomPercent(), 25);
}

// A real reader stops at the first and the last page: the position never leaves the document.
TEST_F(StandInAppsTest, AcrobatStaysWithinItsDocument)
{
    AcrobatStandIn acrobat("", trace);
    // The rows build on each other, because the position carries over from one to the next.
    // Reordering them changes the expected texts.
    const struct {
        UINT key;
        int presses;
        const char* position;
    } cases[] = {
        {VK_PRIOR, 3, "page 0 line 0 column 0"},  {VK_UP, 3, "page 0 line 0 column 0"},
        {VK_LEFT, 2, "page 0 line 0 column 0"},   {VK_RIGHT, 2, "page 0 line 0 column 0"},
        {VK_NEXT, 30, "page 23 line 0 column 0"}, {VK_DOWN, 2000, "page 23 line 959 column 0"},
        {VK_UP, 9, "page 23 line 950 column 0"},  {VK_PRIOR, 1, "page 22 line 950 column 0"},
    };
    for (const auto& each : cases) {
        // Posts key-downs only and pumps once per row, so the largest row has 2000 messages
        // waiting in the queue.
        for (int press = 0; press < each.presses; ++press)
            PostMessageA(acrobat.view(), WM_KEYDOWN, each.key, 0);
        platform::pumpMessages();
        EXPECT_EQ(acrobat.position().describe(), each.position) << "key " << each.key;
    }
}

TEST_F(StandInAppsTest, BrowsersMoveThroughTheirHistoryAndShowThePageInTheTitle)
{
    // The owning pointer makes a row move-only, which is why the loop below takes each one by
    // reference.
    struct Case {
        std::unique_ptr<BrowserStandIn> browser;
        BrowserStandIn::HistoryCommands commands;
        std::string suffix;
    };
    // Both browsers exist side by side for the whole test. The command ids come from each class,
    // so the same steps serve both.
    Case cases[] = {
        {std::make_unique<NavigatorStandIn>("", trace), NavigatorStandIn::historyCommands, " - Netscape"},
        {std::make_unique<Ie5StandIn>("", trace), Ie5StandIn::historyCommands, " - Microsoft Internet Explorer"},
    };
    for (Case& test : cases) {
        SCOPED_TRACE(test.suffix);
        BrowserStandIn& browser = *test.browser;
        EXPECT_EQ(browser.history().currentPage(), "News");
        // The history holds Home, News and Weather and starts in the middle. One step forward
        // reaches Weather and a second one stays there. Three steps back go to News, then Home,
        // and the last one stays at Home.
        command(browser.mainWindow(), test.commands.forward);
        EXPECT_EQ(title(browser.mainWindow()), "Weather" + test.suffix);
        command(browser.mainWindow(), test.commands.forward);
        EXPECT_EQ(browser.history().currentPage(), "Weather") << "stays at the newest page";
        command(browser.mainWindow(), test.commands.back);
        command(browser.mainWindow(), test.commands.back);
        command(browser.mainWindow(), test.commands.back);
        EXPECT_EQ(title(browser.mainWindow()), "Home" + test.suffix);
        press(browser.view(), VK_UP);
        EXPECT_EQ(browser.position().line, -1);
    }
}

TEST_F(StandInAppsTest, NetscapeMailFollowsItsMenuCommands)
{
    NetscapeMailStandIn mail("", trace);
    const HWND main = mail.mainWindow();
    // Two steps forward and one back leave message 1. The step to the previous unread message has
    // its own counter, which goes to -1 and leaves the message number alone. Zoom counts steps
    // from 0 here and is no percentage.
    for (UINT id :
         {NetscapeMailStandIn::nextMessageCommand, NetscapeMailStandIn::nextMessageCommand,
          NetscapeMailStandIn::previousMessageCommand, NetscapeMailStandIn::previousUnreadCommand,
          NetscapeMailStandIn::replyCommand, NetscapeMailStandIn::replyCommand, NetscapeMailStandIn::zoomInCommand})
        command(main, id);
    EXPECT_EQ(mail.message(), 1);
    EXPECT_EQ(mail.unreadSteps(), -1);
    EXPECT_EQ(mail.replies(), 2);
    EXPECT_EQ(mail.zoom(), 1);
    press(mail.view(), VK_NEXT);
    EXPECT_EQ(mail.position().page, 1);

    NetscapeMailStandIn shallow("shallow", trace);
    // The view sits one level higher in this variant, but it must still be found and react to
    // keys.
    ASSERT_NE(shallow.view(), nullptr);
    press(shallow.view(), VK_DOWN);
    EXPECT_EQ(shallow.position().line, 1);
}

TEST_F(StandInAppsTest, OutlookMovesItsListsAndCountsToolbarCommands)
{
    OutlookStandIn outlook(OutlookStandIn::Version::Outlook2000, "", trace);
    // Fatal, because the entries at 1 and 2 are used below.
    ASSERT_EQ(outlook.toolbarWindows().size(), 3u);
    ASSERT_NE(outlook.preview(), nullptr);
    EXPECT_EQ(outlook.contactList(), nullptr);
    press(outlook.mailList(), VK_DOWN);
    press(outlook.preview(), VK_DOWN);
    press(outlook.preview(), VK_DOWN);
    // The list and the preview keep separate positions: one press went to the list and two to the
    // preview.
    EXPECT_EQ(outlook.mailPosition().line, 1);
    EXPECT_EQ(outlook.previewPosition().line, 2);

    command(outlook.toolbarWindows()[1], OutlookStandIn::replyCommand);
    command(outlook.toolbarWindows()[2], OutlookStandIn::printCommand);
    command(outlook.mainWindow(), OutlookStandIn::printCommand);  // not a toolbar window
    EXPECT_EQ(outlook.replies(), 1);
    // Two print commands were sent, but only the one posted to a toolbar window counts.
    EXPECT_EQ(outlook.prints(), 1);
    EXPECT_EQ(outlook.newMails(), 0);

    command(outlook.mainWindow(), OutlookStandIn::jumpToInboxCommand(OutlookStandIn::Version::Outlook97));
    EXPECT_EQ(outlook.folder(), "Sent Items") << "the other version's command";
    command(outlook.mainWindow(), OutlookStandIn::jumpToInboxCommand(OutlookStandIn::Version::Outlook2000));
    EXPECT_EQ(outlook.folder(), "Inbox");
    EXPECT_EQ(title(outlook.mainWindow()), "Inbox - Microsoft Outlook");

    // The contacts variant has a contact list in place of the mail list and no preview. The
    // accessors return null for windows it lacks, so callers have to check before posting to them.
    OutlookStandIn contacts(OutlookStandIn::Version::Outlook97, "contacts", trace);
    EXPECT_EQ(contacts.mailList(), nullptr);
    EXPECT_EQ(contacts.preview(), nullptr);
    press(contacts.contactList(), VK_UP);
    EXPECT_EQ(contacts.contactPosition().line, -1);
}

}
