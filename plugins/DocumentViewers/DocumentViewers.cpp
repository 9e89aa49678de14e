// DocumentViewers: moves through the document shown in MuPDF, Evince, Zathura, Okular or qpdfview with
// each viewer's own keys: a line, a page, left and right, zoom, and the first or last page.

#include "platform/input/Keyboard.h"
#include "plugins/common/PluginDefinition.h"
#include "plugins/common/ProgramFamily.h"

namespace {

using plugin::control;
using plugin::controlShift;
using plugin::key;
using plugin::KeySequence;
using plugin::pressEntry;
using plugin::shift;

// The desktop's usual viewer keys; each viewer's table says where it differs.
struct ViewerKeys {
    KeySequence lineDown = key(VK_DOWN), lineUp = key(VK_UP);
    KeySequence nextPage = key(VK_NEXT), previousPage = key(VK_PRIOR);
    KeySequence right = key(VK_RIGHT), left = key(VK_LEFT);
    KeySequence zoomIn = control(VK_OEM_PLUS), zoomOut = control(VK_OEM_MINUS);
    KeySequence lastPage = control(VK_END), firstPage = control(VK_HOME);
};

// "+" is typed as Shift with the "=" key, "-" with its own key.
constexpr auto plus = shift(VK_OEM_PLUS);
constexpr auto minus = key(VK_OEM_MINUS);

// Vi-like keys, as its manual lists them.
constexpr ViewerKeys muPdfKeys{
    .lineDown = key('J'),
    .lineUp = key('K'),
    .right = key('L'),
    .left = key('H'),
    .zoomIn = plus,
    .zoomOut = minus,
    .lastPage = shift('G'),
    .firstPage = key('G'),
};

// Also vi-like, as its manual lists them: Shift with J and K pages, "g g" is the first page.
constexpr ViewerKeys zathuraKeys{
    .lineDown = key('J'),
    .lineUp = key('K'),
    .nextPage = shift('J'),
    .previousPage = shift('K'),
    .right = key('L'),
    .left = key('H'),
    .zoomIn = plus,
    .zoomOut = minus,
    .lastPage = shift('G'),
    .firstPage = {key('G'), key('G')},
};

// Its accelerators for the next and previous page are Ctrl with Page Down and Up.
constexpr ViewerKeys evinceKeys{.nextPage = control(VK_NEXT), .previousPage = control(VK_PRIOR)};
// Ctrl with "=" is its second zoom-in key.
constexpr ViewerKeys okularKeys{};
// Zoom in is Ctrl with "+", so Shift goes down too.
constexpr ViewerKeys qpdfviewKeys{.zoomIn = controlShift(VK_OEM_PLUS)};

constexpr plugin::Program<ViewerKeys> programs[] = {
    // On Wayland the class is the app_id, a reverse domain name for GTK programs.
    {"MuPDF", &muPdfKeys},       {"Zathura", &zathuraKeys},         {"org.pwmt.zathura", &zathuraKeys},
    {"Evince", &evinceKeys},     {"org.gnome.Evince", &evinceKeys}, {"okular", &okularKeys},
    {"qpdfview", &qpdfviewKeys},
};
constexpr plugin::ProgramFamily<ViewerKeys> viewers{programs};

using Keys = ViewerKeys;
constexpr PluginFunctionDesc functions[] = {
    {pressEntry<viewers, &Keys::lineDown, &Keys::lineUp>, "Line Up/Down", "", 80, 4},
    {pressEntry<viewers, &Keys::nextPage, &Keys::previousPage>, "Page Up/Down", "", 200, 12},
    {pressEntry<viewers, &Keys::right, &Keys::left>, "Left/Right", "", 120, 5},
    {pressEntry<viewers, &Keys::zoomIn, &Keys::zoomOut>, "Zoom In/Out", "", 200, 12},
    {pressEntry<viewers, &Keys::lastPage, &Keys::firstPage>, "First/Last Page", "", 400, 19},
};

const plugin::PluginDefinition documentViewers{
    "Document Viewers", functions,
    plugin::classRule([](std::string_view className) { return viewers.serves(className); })};

}

ORBIDESK_PLUGIN_EXPORTS(documentViewers)
