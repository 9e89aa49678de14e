#pragma once
// "outlook97" and "outlook2000": the mail program, in the two window nestings of its two versions. The
// mail list ("SUPERGRID"), the contact list and (2000) the message preview move with the arrow keys
// they receive; the main window jumps to the inbox on its jump command; the toolbar windows after the
// first "AfxWnd" take the reply, new-mail and print commands.
// Variants: "contacts" shows the contact folder (no mail list); "no-toolbar" has no toolbar windows;
// "short-toolbar" ends its toolbar after the second window behind the first "AfxWnd" (Outlook 97's
// second target, with no third); "express" is a window of Outlook Express, titled so, with every window
// the plug-ins search: only the title tells the outlook plug-ins to leave it alone.

#include "desktop/apps/StandInApp.h"
#include "desktop/apps/ViewPosition.h"

namespace desktop {

class OutlookStandIn : public StandInApp {
public:
    enum class Version { Outlook97, Outlook2000 };

    static constexpr UINT replyCommand = 66742;
    static constexpr UINT newMailCommand = 66753;
    static constexpr UINT printCommand = 66576;
    static UINT jumpToInboxCommand(Version version) { return version == Version::Outlook97 ? 67242 : 67149; }

    OutlookStandIn(Version version, const std::string& variant, Trace& trace);

    // Null where the variant has no such window; the preview exists in the 2000 nesting only.
    HWND mailList() const { return mailList_; }
    HWND contactList() const { return contactList_; }
    HWND preview() const { return preview_; }
    // The toolbar windows after the first "AfxWnd", in order; empty without a toolbar.
    const std::vector<HWND>& toolbarWindows() const { return toolbarWindows_; }

    const ViewPosition& mailPosition() const { return mailPosition_; }
    const ViewPosition& contactPosition() const { return contactPosition_; }
    const ViewPosition& previewPosition() const { return previewPosition_; }
    const std::string& folder() const { return folder_; }
    // Toolbar commands received, each window's counted.
    int replies() const { return replies_; }
    int newMails() const { return newMails_; }
    int prints() const { return prints_; }
    // The folder, the position of each list it has, and the toolbar commands received.
    std::string describeState() const override;

protected:
    void onKeyDown(HWND window, UINT virtualKey) override;
    void onCommand(HWND window, WPARAM command) override;

private:
    Version version;
    HWND mailList_ = nullptr;
    HWND contactList_ = nullptr;
    HWND preview_ = nullptr;
    std::vector<HWND> toolbarWindows_;
    ViewPosition mailPosition_;
    ViewPosition contactPosition_;
    ViewPosition previewPosition_;
    std::string folder_;
    int replies_ = 0;
    int newMails_ = 0;
    int prints_ = 0;
};

}
