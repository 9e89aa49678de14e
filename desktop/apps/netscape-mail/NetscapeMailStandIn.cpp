/*
 * Builds a mail window whose message view sits several frames deep, then counts the menu commands
 * that reach the main window. The variant decides the nesting depth in mailWindows and again in
 * the constructor, so the two must change together. onCommand changes the counters, and
 * describeState reports them ahead of the base class's own state.
 */
#include "desktop/apps/netscape-mail/NetscapeMailStandIn.h"

namespace desktop {

namespace {

WindowTreeLayout frame(std::vector<WindowTreeLayout> children)
{
    return {"AfxFrameOrView42", "", std::move(children)};
}

WindowTreeLayout mailWindows(const std::string& variant)
{
    const WindowTreeLayout view{"Afx:400000:3028", "", {}};
    const WindowTreeLayout folderList{"AfxFrameOrView42", "Folders", {}};
    const std::string title =
        variant == "newsgroup" ? "Netscape Newsgroup - comp.infosystems.www" : "Netscape Folder - Inbox";
    if (variant == "shallow")
        return {"Afx:400000:3:10011:6", title, {frame({frame({view})})}};
    // The second frame holds two children of the same class, the view's frame and the "Folders"
    // frame, so a search by class alone meets two candidates at that level.
    return {"Afx:400000:3:10011:6", title, {frame({frame({frame({view}), folderList})})}};
}

}

NetscapeMailStandIn::NetscapeMailStandIn(const std::string& variant, Trace& trace)
    : ViewStandIn("netscape-mail", mailWindows(variant), trace)
{
    const bool shallow = variant == "shallow";
    setView(shallow ? findWindow({"AfxFrameOrView42", "AfxFrameOrView42", "Afx:400000:3028"})
                    : findWindow({"AfxFrameOrView42", "AfxFrameOrView42", "AfxFrameOrView42", "Afx:400000:3028"}));
}

std::string NetscapeMailStandIn::describeState() const
{
    return "message " + std::to_string(message_) + " unread steps " + std::to_string(unreadSteps_) + " replies " +
           std::to_string(replies_) + " zoom " + std::to_string(zoom_) + ", " + ViewStandIn::describeState();
}

void NetscapeMailStandIn::onCommand(HWND window, WPARAM command)
{
    // Commands sent to another window are dropped and leave the counters as they were.
    if (window != mainWindow())
        return;
    switch (command) {
    case nextMessageCommand:
        ++message_;
        break;
    case previousMessageCommand:
        --message_;
        break;
    case nextUnreadCommand:
        ++unreadSteps_;
        break;
    case previousUnreadCommand:
        --unreadSteps_;
        break;
    case replyCommand:
        ++replies_;
        break;
    case zoomInCommand:
        ++zoom_;
        break;
    case zoomOutCommand:
        --zoom_;
        break;
    default:
        break;
    }
}

}
