// ThunderbirdMail: moves through the messages of the mail program Thunderbird with its own keys. It is
// the smallest of the plug-ins for Linux programs and the one to copy for another program: name the
// program's window class, write down its keys, and give each function the keys for its two directions.

#include "platform/input/Keyboard.h"
#include "plugins/common/PluginDefinition.h"
#include "plugins/common/ProgramFamily.h"

namespace {

using plugin::control;
using plugin::key;
using plugin::KeySequence;
using plugin::shift;

// One field per action the functions need.
struct MailKeys {
    KeySequence nextMessage, previousMessage;
    KeySequence nextUnread, previousUnread;
    KeySequence reply;
    KeySequence scrollMessageDown, scrollMessageUp;
};

// Thunderbird's own keys: letters move through the message list, Space and Shift+Space scroll the
// message shown below it.
constexpr MailKeys thunderbirdKeys{
    .nextMessage = key('F'),
    .previousMessage = key('B'),
    .nextUnread = key('N'),
    .previousUnread = key('P'),
    .reply = control('R'),
    .scrollMessageDown = key(VK_SPACE),
    .scrollMessageUp = shift(VK_SPACE),
};

// The window classes Thunderbird's versions use.
constexpr plugin::Program<MailKeys> programs[] = {
    {"thunderbird", &thunderbirdKeys},
    {"thunderbird-default", &thunderbirdKeys},
    {"thunderbird-esr", &thunderbirdKeys},
};
constexpr plugin::ProgramFamily<MailKeys> mailPrograms{programs};

// Each function entry gets the axis value; a value above 0 takes the first action, 0 or less the second.
int32_t nextPreviousMessage(int32_t value)
{
    return mailPrograms.press(value, &MailKeys::nextMessage, &MailKeys::previousMessage);
}

int32_t nextPreviousUnread(int32_t value)
{
    return mailPrograms.press(value, &MailKeys::nextUnread, &MailKeys::previousUnread);
}

// Either direction replies.
int32_t reply(int32_t value)
{
    return mailPrograms.press(value, &MailKeys::reply, &MailKeys::reply);
}

int32_t moveInMessage(int32_t value)
{
    return mailPrograms.press(value, &MailKeys::scrollMessageDown, &MailKeys::scrollMessageUp);
}

// Name (also its key in the settings file), default threshold and default rate of each function.
constexpr PluginFunctionDesc functions[] = {
    {nextPreviousMessage, "Next/Previous Message", "", 150, 12},
    {nextPreviousUnread, "Next/Previous Unread", "", 250, 15},
    {reply, "Reply", "", 400, 19},
    {moveInMessage, "Move in Message", "", 150, 10},
};

const plugin::PluginDefinition thunderbirdMail{
    "Thunderbird", functions,
    plugin::classRule([](std::string_view className) { return mailPrograms.serves(className); })};

}

ORBIDESK_PLUGIN_EXPORTS(thunderbirdMail)
