// WebNudge: pages and moves through the page shown in "Internet Explorer 5.0" and steps through its
// history. Positive values go towards the top and the left, unlike the other plug-ins, and so towards
// the start of the history: back.

#include "platform/input/Keyboard.h"
#include "plugins/common/Keystrokes.h"
#include "plugins/common/PluginDefinition.h"
#include "plugins/common/WindowChain.h"

namespace {

// The browser's two history commands, as its stand-in takes them too.
constexpr UINT historyBack = 41250;
constexpr UINT historyForward = 41249;

HWND pageWindow()
{
    return plugin::followChain(plugin::recordedWindow().window(), {plugin::childOfClass("Shell DocObject View"),
                                                                   plugin::childOfClass("Internet Explorer_Server")});
}

int32_t browse(int32_t value)
{
    return plugin::pressKey(pageWindow(), plugin::bySign(value, VK_PRIOR, VK_NEXT));
}

int32_t moveUpDown(int32_t value)
{
    return plugin::pressKey(pageWindow(), plugin::bySign(value, VK_UP, VK_DOWN));
}

int32_t moveLeftRight(int32_t value)
{
    return plugin::pressKey(pageWindow(), plugin::bySign(value, VK_LEFT, VK_RIGHT));
}

// The history commands belong to the top-level window, but only make sense while a page is shown.
int32_t historyBackForward(int32_t value)
{
    if (pageWindow() == nullptr)
        return 0;
    return plugin::postCommand(plugin::recordedWindow().window(), plugin::bySign(value, historyBack, historyForward));
}

constexpr PluginFunctionDesc functions[] = {
    {browse, "Browse", "", 250, 5},
    {moveUpDown, "Move Up / Down", "", 150, 3},
    {moveLeftRight, "Move Left / Right", "", 150, 3},
    {historyBackForward, "History back / forward", "", 150, 3},
};

const plugin::PluginDefinition webNudge{
    "Internet Explorer 5.0", functions,
    plugin::titleRule([](std::string_view title) { return plugin::contains(title, "Microsoft Internet Explorer"); })};

}

ORBIDESK_PLUGIN_EXPORTS(webNudge)
