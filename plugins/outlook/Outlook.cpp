// outlook: moves through the mails and contacts of Outlook and posts its menu commands. Built twice,
// for Outlook 97 and for Outlook 2000 (OUTLOOK_VERSION), which nest their windows differently.

#include "platform/input/Keyboard.h"
#include "platform/window/Window.h"
#include "plugins/common/Keystrokes.h"
#include "plugins/common/PluginDefinition.h"
#include "plugins/common/WindowChain.h"

#if OUTLOOK_VERSION != 97 && OUTLOOK_VERSION != 2000
#error "OUTLOOK_VERSION must be 97 or 2000"
#endif

namespace {

using plugin::childOfClass;
using plugin::firstChild;
using plugin::nextSibling;

constexpr UINT replyCommand = 66742;
constexpr UINT newMailCommand = 66753;
constexpr UINT printCommand = 66576;
#if OUTLOOK_VERSION == 97
constexpr UINT jumpToInboxCommand = 67242;
#else
constexpr UINT jumpToInboxCommand = 67149;
#endif

HWND outlookWindow()
{
    return plugin::recordedWindow().window();
}

#if OUTLOOK_VERSION == 97
HWND mailList()
{
    return plugin::followChain(outlookWindow(), {childOfClass("rctrl_renwnd32"), childOfClass("SUPERGRID")});
}

HWND contactList()
{
    return plugin::followChain(outlookWindow(), {childOfClass("rctrl_renwnd32"), childOfClass("rctrl_renwnd32")});
}

// Outlook 97 takes a toolbar command on two windows: the second and the third after the first "AfxWnd".
int32_t postToToolbar(UINT command)
{
    const HWND beforeTargets = plugin::followChain(outlookWindow(), {childOfClass("AfxWnd"), nextSibling()});
    if (beforeTargets == nullptr)
        return 0;
    const HWND secondTarget = GetWindow(beforeTargets, GW_HWNDNEXT);
    if (secondTarget == nullptr)
        return 0;
    const int posted = plugin::postCommand(secondTarget, command);
    const HWND thirdTarget = GetWindow(secondTarget, GW_HWNDNEXT);
    if (thirdTarget == nullptr)
        return posted;
    return plugin::postCommand(thirdTarget, command);
}
#else
HWND mailList()
{
    return plugin::followChain(outlookWindow(),
                               {childOfClass("rctrl_renwnd32"), childOfClass("AfxWnd"), childOfClass("SUPERGRID")});
}

HWND contactList()
{
    return plugin::followChain(
        outlookWindow(), {childOfClass("rctrl_renwnd32"), childOfClass("AfxWnd"), childOfClass("rctrl_renwnd32")});
}

HWND messagePreview()
{
    return plugin::followChain(outlookWindow(), {childOfClass("rctrl_renwnd32"), childOfClass("rctrl_renwnd32"),
                                                 firstChild(), firstChild(), firstChild(), firstChild()});
}

int32_t postToToolbar(UINT command)
{
    return plugin::postCommand(
        plugin::followChain(outlookWindow(), {childOfClass("AfxWnd"), nextSibling(), nextSibling()}), command);
}

// Three key-downs and no key-up: the preview sees a held key repeating three times.
int32_t moveUpDownMessage(int32_t value)
{
    const HWND preview = messagePreview();
    if (preview == nullptr)
        return 0;
    const UINT key = plugin::bySign(value, VK_DOWN, VK_UP);
    plugin::holdKeyDown(preview, key);
    plugin::holdKeyDown(preview, key);
    return plugin::holdKeyDown(preview, key);
}
#endif

int32_t nextPreviousEmail(int32_t value)
{
    return plugin::pressKey(mailList(), plugin::bySign(value, VK_DOWN, VK_UP));
}

int32_t nextPreviousContact(int32_t value)
{
    return plugin::pressKey(contactList(), plugin::bySign(value, VK_DOWN, VK_UP));
}

// Whatever folder is shown: the mail list, or the contact list when there is none.
int32_t nextPrevious(int32_t value)
{
    HWND list = mailList();
    if (list == nullptr)
        list = contactList();
    return plugin::pressKey(list, plugin::bySign(value, VK_DOWN, VK_UP));
}

// The command functions act in either direction and stay still at 0.
int32_t jumpToInbox(int32_t value)
{
    return value == 0 ? 0 : plugin::postCommand(outlookWindow(), jumpToInboxCommand);
}

int32_t replyToEmail(int32_t value)
{
    return value == 0 ? 0 : postToToolbar(replyCommand);
}

int32_t newEmail(int32_t value)
{
    return value == 0 ? 0 : postToToolbar(newMailCommand);
}

int32_t print(int32_t value)
{
    return value == 0 ? 0 : postToToolbar(printCommand);
}

constexpr PluginFunctionDesc functions[] = {
    {nextPreviousEmail, "Next/Previous Email", "", 150, 10},
    {nextPreviousContact, "Next/Previous Contact", "", 150, 10},
    {nextPrevious, "Next/Previous", "", 150, 10},
#if OUTLOOK_VERSION == 2000
    {moveUpDownMessage, "Move Up/Down Message", "", 150, 10},
#endif
    {jumpToInbox, "Jump to Inbox", "", 150, 10},
    {replyToEmail, "Reply to Email", "", 150, 10},
    {newEmail, "New Email", "", 150, 10},
    {print, "Print", "", 150, 10},
};

#if OUTLOOK_VERSION == 97
constexpr const char* applicationName = "MS Outlook 97";
#else
constexpr const char* applicationName = "MS Outlook 2000";
#endif

// Outlook Express shares the word but is another program.
const plugin::PluginDefinition outlook{applicationName, functions, plugin::titleRule([](std::string_view title) {
                                           return plugin::contains(title, "Outlook") &&
                                                  !plugin::contains(title, "Express");
                                       })};

}

ORBIDESK_PLUGIN_EXPORTS(outlook)
