/*
 * Builds a window tree from version and variant, then looks up in that tree the handles its
 * handlers compare against. The constructor keeps the list, contact and preview windows and the
 * toolbar siblings; onKeyDown moves the position that belongs to the window a key reached, and
 * onCommand changes the folder or raises a counter. describeState turns the same fields into one
 * line of text.
 */
#include "desktop/apps/outlook/OutlookStandIn.h"

#include <algorithm>

#include "platform/window/Window.h"

namespace desktop {

namespace {

constexpr const char* titleSuffix = " - Microsoft Outlook";
constexpr const char* expressTitle = "Inbox - Outlook Express";

WindowTreeLayout folderList(bool contacts)
{
    return contacts ? WindowTreeLayout{"rctrl_renwnd32", "Contacts", {}}
                    : WindowTreeLayout{"SUPERGRID", "Messages", {}};
}

// Four levels, each reached as the first child of the one above.
WindowTreeLayout previewPane()
{
    return {"rctrl_renwnd32",
            "Preview",
            {{"PreviewFrame", "", {{"PreviewPane", "", {{"PreviewDocument", "", {{"PreviewText", "", {}}}}}}}}}};
}

WindowTreeLayout outlookWindows(OutlookStandIn::Version version, const std::string& variant)
{
    const bool contacts = variant == "contacts";
    WindowTreeLayout container{"rctrl_renwnd32", "", {}};
    if (version == OutlookStandIn::Version::Outlook97) {
        container.children.push_back(folderList(contacts));
    } else {
        container.children.push_back({"AfxWnd", "", {folderList(contacts)}});
        container.children.push_back(previewPane());
    }
    // The container is copied in here, so its children have to be complete before this point.
    WindowTreeLayout main{
        "rctrl_renwnd32", (contacts ? "Contacts" : "Sent Items") + std::string(titleSuffix), {container}};
    if (variant == "express")
        main.title = expressTitle;
    if (variant != "no-toolbar") {
        // "Outlook Bar" goes first, because the constructor collects the siblings that follow the
        // first "AfxWnd": three of them here, two for "short-toolbar".
        main.children.push_back({"AfxWnd", "Outlook Bar", {}});
        main.children.push_back({"MsoCommandBar", "Menu Bar", {}});
        main.children.push_back({"MsoCommandBar", "Standard", {}});
        if (variant != "short-toolbar")
            main.children.push_back({"MsoCommandBar", "Advanced", {}});
    }
    return main;
}

}

OutlookStandIn::OutlookStandIn(Version version, const std::string& variant, Trace& trace)
    : StandInApp(version == Version::Outlook97 ? "outlook97" : "outlook2000", outlookWindows(version, variant), trace),
      version(version),
      folder_(variant == "contacts"  ? "Contacts"
              : variant == "express" ? "Inbox"
                                     : "Sent Items")
{
    // The paths mirror outlookWindows: in the 2000 tree an "AfxWnd" sits between the container and
    // the folder list, so a change of nesting there needs the same change here.
    if (version == Version::Outlook97) {
        mailList_ = findWindow({"rctrl_renwnd32", "SUPERGRID"});
        contactList_ = findWindow({"rctrl_renwnd32", "rctrl_renwnd32"});
    } else {
        mailList_ = findWindow({"rctrl_renwnd32", "AfxWnd", "SUPERGRID"});
        contactList_ = findWindow({"rctrl_renwnd32", "AfxWnd", "rctrl_renwnd32"});
        preview_ = findWindow(
            {"rctrl_renwnd32", "rctrl_renwnd32", "PreviewFrame", "PreviewPane", "PreviewDocument", "PreviewText"});
    }
    // Starts behind the "AfxWnd" directly under the main window; with "no-toolbar" there is none
    // and the vector stays empty.
    for (HWND window = GetWindow(findWindow({"AfxWnd"}), GW_HWNDNEXT); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT))
        toolbarWindows_.push_back(window);
}

std::string OutlookStandIn::describeState() const
{
    std::string state = "folder \"" + folder_ + "\"";
    const auto addList = [&state](const char* name, HWND list, const ViewPosition& position) {
        if (list != nullptr)
            state += std::string(", ") + name + " line " + std::to_string(position.line);
    };
    addList("mail list", mailList_, mailPosition_);
    addList("contacts", contactList_, contactPosition_);
    addList("preview", preview_, previewPosition_);
    return state + ", replies " + std::to_string(replies_) + " new mails " + std::to_string(newMails_) + " prints " +
           std::to_string(prints_);
}

void OutlookStandIn::onKeyDown(HWND window, UINT virtualKey)
{
    // Windows the variant lacks are held as null, so a null window would match one of them and
    // move its position.
    if (window == nullptr)
        return;
    if (window == mailList_)
        mailPosition_.applyKey(virtualKey);
    else if (window == contactList_)
        contactPosition_.applyKey(virtualKey);
    else if (window == preview_)
        previewPosition_.applyKey(virtualKey);
}

void OutlookStandIn::onCommand(HWND window, WPARAM command)
{
    // The main window takes the jump alone; a reply command sent here is not counted.
    if (window == mainWindow()) {
        // 67242 jumps in the 97 version and 67149 in the 2000 version; the other version's number
        // does nothing.
        if (command == jumpToInboxCommand(version)) {
            folder_ = "Inbox";
            SetWindowTextA(mainWindow(), (folder_ + titleSuffix).c_str());
        }
        return;
    }
    if (std::find(toolbarWindows_.begin(), toolbarWindows_.end(), window) == toolbarWindows_.end())
        return;
    if (command == replyCommand)
        ++replies_;
    else if (command == newMailCommand)
        ++newMails_;
    else if (command == printCommand)
        ++prints_;
}

}
