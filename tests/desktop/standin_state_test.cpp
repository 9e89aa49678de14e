// What each stand-in tells of itself: the state a person would read off the application after it has
// received what the program sent.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/apps/PostedMessageStandIns.h"
#include "desktop/apps/RunningStandIns.h"
#include "desktop/apps/acrobat/AcrobatStandIn.h"
#include "desktop/apps/navigator/NavigatorStandIn.h"
#include "desktop/apps/netscape-mail/NetscapeMailStandIn.h"
#include "desktop/apps/office/ExcelStandIn.h"
#include "desktop/apps/office/OfficeStandIns.h"
#include "desktop/apps/office/PowerPointStandIn.h"
#include "desktop/apps/office/WordStandIn.h"
#include "desktop/apps/outlook/OutlookStandIn.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

namespace {

using namespace desktop;

void post(HWND window, UINT message, WPARAM wParam)
{
    PostMessageA(window, message, wParam, 0);
    platform::pumpMessages();
}

void press(HWND window, UINT virtualKey)
{
    post(window, WM_KEYDOWN, virtualKey);
}

class StandInStateTest : public testing::Test {
protected:
    StandInStateTest()
    {
        addPostedMessageStandIns(catalog);
        addOfficeStandIns(catalog);
    }
    ~StandInStateTest() override
    {
        running.reset();
        platform::resetDesktop();
    }

    StandInCatalog catalog;
    Trace trace;
    // Built while the catalog is still empty, because member initializers run before the
    // constructor body; starts still find the entries added there. It must stay declared after the
    // catalog and trace that it is given.
    std::unique_ptr<RunningStandIns> running = std::make_unique<RunningStandIns>(catalog, trace);
};

TEST_F(StandInStateTest, EachStandInDescribesWhatItsInputChanged)
{
    struct Case {
        std::string app;
        std::string variant;
        std::function<void(StandInApp&)> act;
        std::string state;
    };
    const auto nothing = [](StandInApp&) {};
    const std::vector<Case> cases = {
        {"gsview", "", nothing, "page 0 line 0 column 0"},
        {"gsview", "",
         [](StandInApp& app) {
             const HWND view = app.findWindow({"gsview_img_class"});
             press(view, VK_NEXT);
             press(view, VK_NEXT);
             press(view, VK_DOWN);
             press(view, VK_LEFT);
         },
         "page 2 line 1 column -1"},
        {"gsview", "no-document", nothing, "no document"},
        {"acrobat", "",
         [](StandInApp& app) {
             // The zoom command goes to the main window, but the key has to go to the inner
             // document window, which is looked up through three names.
             post(app.mainWindow(), WM_COMMAND, AcrobatStandIn::zoomInCommand);
             press(app.findWindow({"MDIClient", "AcrobatDocument", "Afx:400000:8"}), VK_DOWN);
         },
         "zoom 125%, page 0 line 1 column 0"},
        {"navigator", "",
         [](StandInApp& app) { post(app.mainWindow(), WM_COMMAND, NavigatorStandIn::historyCommands.back); },
         "history 1 of 3 \"Home\", page 0 line 0 column 0"},
        {"ie5", "no-page", nothing, "history 2 of 3 \"News\", no document"},
        {"netscape-mail", "",
         [](StandInApp& app) {
             // Each command shows in its own number: the step to the next message in "message 1",
             // the reply in "replies 1", while "unread steps" stays 0.
             post(app.mainWindow(), WM_COMMAND, NetscapeMailStandIn::nextMessageCommand);
             post(app.mainWindow(), WM_COMMAND, NetscapeMailStandIn::replyCommand);
         },
         "message 1 unread steps 0 replies 1 zoom 0, page 0 line 0 column 0"},
        {"outlook97", "",
         [](StandInApp& app) {
             press(app.findWindow({"rctrl_renwnd32", "SUPERGRID"}), VK_DOWN);
         },
         "folder \"Sent Items\", mail list line 1, replies 0 new mails 0 prints 0"},
        {"outlook2000", "contacts", nothing,
         "folder \"Contacts\", contacts line 0, preview line 0, replies 0 new mails 0 prints 0"},
        {"excel", "",
         [](StandInApp& app) {
             auto& excel = dynamic_cast<ExcelStandIn&>(app);
             excel.setZoom(87.5);
             excel.setScrollPosition(26, 3);
         },
         "zoom 87.5% row 26 column 3"},
        {"excel", "no-document", nothing, "no workbook"},
        {"word", "", [](StandInApp& app) { dynamic_cast<WordStandIn&>(app).setZoomPercentage(150); },
         "zoom 150% page 1 line 1"},
        {"word", "no-document", nothing, "no document"},
        {"powerpoint", "slideshow", nothing, "zoom 100%, slide show running"},
        {"powerpoint", "no-document", nothing, "no presentation"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.app + " " + test.variant);
        // Has to be fatal, because the next line dereferences what find returns.
        ASSERT_TRUE(running->start(test.app, test.variant));
        StandInApp& app = *running->find(test.app);
        test.act(app);
        EXPECT_EQ(app.describeState(), test.state);
        // Only one instance of an application can run at a time, and several names recur in the
        // table. Without this stop the second "gsview" case could not start.
        running->stop(test.app);
    }
}

}  // namespace
