// PdfNudge: scrolls the active document of "Acrobat Reader" and zooms it in steps.

#include "platform/input/Keyboard.h"
#include "plugins/common/Keystrokes.h"
#include "plugins/common/PluginDefinition.h"
#include "plugins/common/WindowChain.h"

namespace {

constexpr UINT zoomStepIn = 6052;
constexpr UINT zoomStepOut = 6053;

// The view of the document window on top of the others.
HWND documentView()
{
    return plugin::followChain(
        plugin::recordedWindow().window(),
        {plugin::childOfClass("MDIClient"), plugin::firstChild(), plugin::childOfClass("Afx:400000:8")});
}

int32_t weakUpDown(int32_t value)
{
    return plugin::pressKey(documentView(), plugin::bySign(value, VK_DOWN, VK_UP));
}

int32_t strongUpDown(int32_t value)
{
    return plugin::pressKey(documentView(), plugin::bySign(value, VK_NEXT, VK_PRIOR));
}

// The command goes to the top-level window without looking for a view, so it is posted even when
// documentView would find nothing. A value of 3 posts 6052; 0 or -3 posts 6053.
int32_t discreteZoom(int32_t value)
{
    return plugin::postCommand(plugin::recordedWindow().window(), plugin::bySign(value, zoomStepIn, zoomStepOut));
}

constexpr PluginFunctionDesc functions[] = {
    {weakUpDown, "Weak Up/ Down", "", 250, 10},
    {strongUpDown, "Strong Up/ Down", "", 150, 10},
    {discreteZoom, "Discrete Zoom ", "", 150, 10},
};

// The rule asks for less than the application name says: "Acrobat" anywhere in the title is
// enough.
const plugin::PluginDefinition pdfNudge{"Acrobat Reader", functions, plugin::titleRule([](std::string_view title) {
                                            return plugin::contains(title, "Acrobat");
                                        })};

}

ORBIDESK_PLUGIN_EXPORTS(pdfNudge)
