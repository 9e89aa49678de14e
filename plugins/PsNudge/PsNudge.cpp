// PsNudge: scrolls the PostScript viewer "Ghostview" by pressing keys in its image window.

#include "platform/input/Keyboard.h"
#include "plugins/common/Keystrokes.h"
#include "plugins/common/PluginDefinition.h"
#include "plugins/common/WindowChain.h"

namespace {

// FindWindowExA compares the whole title, so the direct child must be called exactly "GSview",
// while the top-level title need only contain that word. With no such child, the key functions
// post nothing and return 0.
HWND imageWindow()
{
    return plugin::followChain(plugin::recordedWindow().window(), {plugin::childWithTitle("GSview")});
}

int32_t weakUpDown(int32_t value)
{
    return plugin::pressKey(imageWindow(), plugin::bySign(value, VK_DOWN, VK_UP));
}

int32_t strongUpDown(int32_t value)
{
    return plugin::pressKey(imageWindow(), plugin::bySign(value, VK_NEXT, VK_PRIOR));
}

// A value above 0 presses Right; 0 or less presses Left.
int32_t leftRight(int32_t value)
{
    return plugin::pressKey(imageWindow(), plugin::bySign(value, VK_RIGHT, VK_LEFT));
}

constexpr PluginFunctionDesc functions[] = {
    {weakUpDown, "Weak Up/ Down", "", 250, 10},
    {strongUpDown, "Strong Up/ Down", "", 150, 10},
    {leftRight, "Left / Right", "", 150, 10},
};

// The application name plays no part in recognising the window; only the title test does.
const plugin::PluginDefinition psNudge{"Ghostview", functions, plugin::titleRule([](std::string_view title) {
                                           return plugin::contains(title, "GSview");
                                       })};

}

ORBIDESK_PLUGIN_EXPORTS(psNudge)
