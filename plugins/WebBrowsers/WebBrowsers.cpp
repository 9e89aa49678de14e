// WebBrowsers: pages, moves, zooms and steps through the history and the tabs of Chromium and Firefox.

#include "platform/input/Keyboard.h"
#include "plugins/common/PluginDefinition.h"
#include "plugins/common/ProgramFamily.h"

namespace {

using plugin::alt;
using plugin::control;
using plugin::key;
using plugin::KeySequence;

struct BrowserKeys {
    KeySequence pageDown, pageUp;
    KeySequence lineDown, lineUp;
    KeySequence right, left;
    KeySequence historyForward, historyBack;
    KeySequence zoomIn, zoomOut;
    KeySequence nextTab, previousTab;
};

// Both browsers take these same keys; Ctrl with "=" zooms in without Shift, Ctrl with Page Down and Up
// changes tabs whatever the tab order settings say.
constexpr BrowserKeys chromiumKeys{
    .pageDown = key(VK_NEXT),
    .pageUp = key(VK_PRIOR),
    .lineDown = key(VK_DOWN),
    .lineUp = key(VK_UP),
    .right = key(VK_RIGHT),
    .left = key(VK_LEFT),
    .historyForward = alt(VK_RIGHT),
    .historyBack = alt(VK_LEFT),
    .zoomIn = control(VK_OEM_PLUS),
    .zoomOut = control(VK_OEM_MINUS),
    .nextTab = control(VK_NEXT),
    .previousTab = control(VK_PRIOR),
};
constexpr const BrowserKeys& firefoxKeys = chromiumKeys;

constexpr plugin::Program<BrowserKeys> programs[] = {
    {"Chromium", &chromiumKeys},
    {"Chromium-browser", &chromiumKeys},
    {"firefox", &firefoxKeys},
    {"firefox-esr", &firefoxKeys},
};
constexpr plugin::ProgramFamily<BrowserKeys> browsers{programs};

int32_t pageUpDown(int32_t value)
{
    return browsers.press(value, &BrowserKeys::pageDown, &BrowserKeys::pageUp);
}

int32_t lineUpDown(int32_t value)
{
    return browsers.press(value, &BrowserKeys::lineDown, &BrowserKeys::lineUp);
}

int32_t leftRight(int32_t value)
{
    return browsers.press(value, &BrowserKeys::right, &BrowserKeys::left);
}

int32_t historyBackForward(int32_t value)
{
    return browsers.press(value, &BrowserKeys::historyForward, &BrowserKeys::historyBack);
}

int32_t zoomInOut(int32_t value)
{
    return browsers.press(value, &BrowserKeys::zoomIn, &BrowserKeys::zoomOut);
}

int32_t nextPreviousTab(int32_t value)
{
    return browsers.press(value, &BrowserKeys::nextTab, &BrowserKeys::previousTab);
}

constexpr PluginFunctionDesc functions[] = {
    {pageUpDown, "Page Up/Down", "", 200, 12},
    {lineUpDown, "Line Up/Down", "", 80, 4},
    {leftRight, "Left/Right", "", 120, 5},
    {historyBackForward, "History Back/Forward", "", 300, 19},
    {zoomInOut, "Zoom In/Out", "", 200, 12},
    {nextPreviousTab, "Next/Previous Tab", "", 300, 19},
};

const plugin::PluginDefinition webBrowsers{
    "Web Browsers", functions,
    plugin::classRule([](std::string_view className) { return browsers.serves(className); })};

}

ORBIDESK_PLUGIN_EXPORTS(webBrowsers)
