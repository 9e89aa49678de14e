#pragma once
// "netscape-mail": the mail and news window. The main window takes the mail program's menu commands
// (next and previous message, next and previous unread, reply, zoom); its view is the message view,
// "Afx:400000:3028" below three "AfxFrameOrView42" frames.
// Variants: "shallow" nests the view in two frames only; "newsgroup" shows a newsgroup instead of a
// mail folder.

#include "desktop/apps/ViewStandIn.h"

namespace desktop {

class NetscapeMailStandIn : public ViewStandIn {
public:
    static constexpr UINT nextMessageCommand = 34410;
    static constexpr UINT previousMessageCommand = 34411;
    static constexpr UINT nextUnreadCommand = 34412;
    static constexpr UINT previousUnreadCommand = 34441;
    static constexpr UINT replyCommand = 10032;
    static constexpr UINT zoomInCommand = 62537;
    static constexpr UINT zoomOutCommand = 62538;

    NetscapeMailStandIn(const std::string& variant, Trace& trace);

    // The message shown, counted from the one shown at the start.
    int message() const { return message_; }
    // Steps through unread messages (forward positive).
    int unreadSteps() const { return unreadSteps_; }
    int replies() const { return replies_; }
    int zoom() const { return zoom_; }
    // The counters above and the view's position.
    std::string describeState() const override;

protected:
    void onCommand(HWND window, WPARAM command) override;

private:
    int message_ = 0;
    int unreadSteps_ = 0;
    int replies_ = 0;
    int zoom_ = 0;
};

}
