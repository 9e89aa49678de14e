// MailNudge: moves through the messages of the mail and news window of "Netscape[EN] Mail 4.75" with its
// own menu commands, and through the shown message with keys.

#include "platform/input/Keyboard.h"
#include "plugins/common/Keystrokes.h"
#include "plugins/common/PluginDefinition.h"
#include "plugins/common/WindowChain.h"

namespace {

// These identifiers belong to the mail window's own menu and travel as the wParam of WM_COMMAND,
// so they must match the program exactly.
constexpr UINT nextMessage = 34410;
constexpr UINT previousMessage = 34411;
constexpr UINT nextUnread = 34412;
constexpr UINT previousUnread = 34441;
constexpr UINT replyMessage = 10032;
constexpr UINT zoomIn = 62537;
constexpr UINT zoomOut = 62538;

// Descends four levels of direct children, taking the first of the named class at each. If one
// level is missing the result is null, and pressKey then posts nothing and returns 0.
HWND messageView()
{
    return plugin::followChain(plugin::recordedWindow().window(),
                               {plugin::childOfClass("AfxFrameOrView42"), plugin::childOfClass("AfxFrameOrView42"),
                                plugin::childOfClass("AfxFrameOrView42"), plugin::childOfClass("Afx:400000:3028")});
}

int32_t postToMailWindow(UINT command)
{
    return plugin::postCommand(plugin::recordedWindow().window(), command);
}

// A value of 5 posts 34410; 0 and -5 both post 34411, since bySign counts 0 as the second
// direction.
int32_t nextPreviousMessage(int32_t value)
{
    return postToMailWindow(plugin::bySign(value, nextMessage, previousMessage));
}

int32_t nextPreviousUnread(int32_t value)
{
    return postToMailWindow(plugin::bySign(value, nextUnread, previousUnread));
}

// The value is ignored, so a call with 0 or a negative value also posts the reply command.
int32_t reply(int32_t)
{
    return postToMailWindow(replyMessage);
}

int32_t zoomMessage(int32_t value)
{
    return postToMailWindow(plugin::bySign(value, zoomIn, zoomOut));
}

// Keys go to the nested view, unlike the commands, which go to the recorded top-level window.
int32_t weakMove(int32_t value)
{
    return plugin::pressKey(messageView(), plugin::bySign(value, VK_DOWN, VK_UP));
}

int32_t strongMove(int32_t value)
{
    return plugin::pressKey(messageView(), plugin::bySign(value, VK_NEXT, VK_PRIOR));
}

// The name doubles as the function's key in the settings file, so the trailing spaces count too.
constexpr PluginFunctionDesc functions[] = {
    {nextPreviousMessage, "Next/ Previous Message", "", 250, 10},
    {nextPreviousUnread, "Next/ Previous Unread", "", 150, 10},
    {reply, "Reply Message", "", 250, 15},
    {zoomMessage, "Zoom Message", "", 250, 15},
    {weakMove, "Weak move in Message ", "", 250, 15},
    {strongMove, "Strong move in Message ", "", 250, 15},
};

// Either text anywhere in the title is enough, compared with regard to case.
const plugin::PluginDefinition mailNudge{
    "Netscape[EN] Mail 4.75", functions, plugin::titleRule([](std::string_view title) {
        return plugin::contains(title, "Netscape Folder") || plugin::contains(title, "Netscape Newsgroup");
    })};

}

ORBIDESK_PLUGIN_EXPORTS(mailNudge)
