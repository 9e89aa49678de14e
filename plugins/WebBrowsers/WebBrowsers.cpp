// WebBrowsers: pages, moves, zooms and steps through the history and the tabs of Chromium and Firefox.

#include "platform/input/Keyboard.h"
#include "plugins/common/PluginDefinition.h"
#include "plugins/common/ProgramFamily.h"

namespace {

using plugin::alt;
using plugin::control;
using plugin::key;
using plugin::KeySequence;
using plugin::pressEntry;

struct BrowserKeys {
    KeySequence pageDown, pageUp;
    KeySequence lineDown, lineUp;
    KeySequence right, left;
    KeySequence historyForward, historyBack;
    KeySequence zoomIn, zoomOut;
    KeySequence nextTab, previousTab;
};

// Ctrl with "=" zooms in without Shift; Ctrl with Page Down and Up changes tabs whatever the tab order
// settings say.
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
// Firefox takes the very same keys for all of these.
constexpr const BrowserKeys& firefoxKeys = chromiumKeys;

constexpr plugin::Program<BrowserKeys> programs[] = {
    {"Chromium", &chromiumKeys},
    {"Chromium-browser", &chromiumKeys},
    {"firefox", &firefoxKeys},
    {"firefox-esr", &firefoxKeys},
};
constexpr plugin::ProgramFamily<BrowserKeys> browsers{programs};

using Keys = BrowserKeys;
constexpr PluginFunctionDesc functions[] = {
    {pressEntry<browsers, &Keys::pageDown, &Keys::pageUp>, "Page Up/Down", "", 200, 12},
    {pressEntry<browsers, &Keys::lineDown, &Keys::lineUp>, "Line Up/Down", "", 80, 4},
    {pressEntry<browsers, &Keys::right, &Keys::left>, "Left/Right", "", 120, 5},
    {pressEntry<browsers, &Keys::historyForward, &Keys::historyBack>, "History Back/Forward", "", 300, 19},
    {pressEntry<browsers, &Keys::zoomIn, &Keys::zoomOut>, "Zoom In/Out", "", 200, 12},
    {pressEntry<browsers, &Keys::nextTab, &Keys::previousTab>, "Next/Previous Tab", "", 300, 19},
};

const plugin::PluginDefinition webBrowsers{"Web Browsers", functions, plugin::classRule([](std::string_view className) {
                                               return browsers.serves(className);
                                           })};

}

ORBIDESK_PLUGIN_EXPORTS(webBrowsers)
