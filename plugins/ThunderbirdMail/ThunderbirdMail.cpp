// ThunderbirdMail: moves through the messages of the mail program Thunderbird with its own keys. It is
// the smallest of the plug-ins for Linux programs and the one to copy for another program: name the
// program's window classes, write down its keys, and give each function the keys for its two directions.

#include "platform/input/Keyboard.h"
#include "plugins/common/PluginDefinition.h"
#include "plugins/common/ProgramFamily.h"

namespace {

using plugin::control;
using plugin::key;
using plugin::KeySequence;
using plugin::pressEntry;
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
constexpr plugin::ProgramFamily<MailKeys> mail{programs};

// Each entry presses the first keys for an axis value above 0, the second for 0 or less. The name is
// also the function's key in the settings file; then come the default threshold and rate.
constexpr PluginFunctionDesc functions[] = {
    {pressEntry<mail, &MailKeys::nextMessage, &MailKeys::previousMessage>, "Next/Previous Message", "", 150, 12},
    {pressEntry<mail, &MailKeys::nextUnread, &MailKeys::previousUnread>, "Next/Previous Unread", "", 250, 15},
    {pressEntry<mail, &MailKeys::reply, &MailKeys::reply>, "Reply", "", 400, 19},
    {pressEntry<mail, &MailKeys::scrollMessageDown, &MailKeys::scrollMessageUp>, "Move in Message", "", 150, 10},
};

const plugin::PluginDefinition thunderbirdMail{
    "Thunderbird", functions, plugin::classRule([](std::string_view className) { return mail.serves(className); })};

}

ORBIDESK_PLUGIN_EXPORTS(thunderbirdMail)
