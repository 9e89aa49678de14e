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
using plugin::shift;

struct ViewerKeys {
    KeySequence lineDown, lineUp;
    KeySequence nextPage, previousPage;
    KeySequence right, left;
    KeySequence zoomIn, zoomOut;
    KeySequence lastPage, firstPage;
};

// "+" is typed as Shift with the "=" key, "-" with its own key.
constexpr auto plus = shift(VK_OEM_PLUS);
constexpr auto minus = key(VK_OEM_MINUS);

// Vi-like keys, as its manual lists them.
constexpr ViewerKeys muPdfKeys{
    .lineDown = key('J'),
    .lineUp = key('K'),
    .nextPage = key(VK_NEXT),
    .previousPage = key(VK_PRIOR),
    .right = key('L'),
    .left = key('H'),
    .zoomIn = plus,
    .zoomOut = minus,
    .lastPage = shift('G'),
    .firstPage = key('G'),
};

// Also vi-like, as its manual lists them; "g g" is the first page.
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

// The program's accelerators: Ctrl with Page Down and Up go to the next and previous page, Ctrl with
// "=" and "-" zoom.
constexpr ViewerKeys evinceKeys{
    .lineDown = key(VK_DOWN),
    .lineUp = key(VK_UP),
    .nextPage = control(VK_NEXT),
    .previousPage = control(VK_PRIOR),
    .right = key(VK_RIGHT),
    .left = key(VK_LEFT),
    .zoomIn = control(VK_OEM_PLUS),
    .zoomOut = control(VK_OEM_MINUS),
    .lastPage = control(VK_END),
    .firstPage = control(VK_HOME),
};

// The desktop's standard viewer shortcuts (Ctrl with "=" is its second zoom-in key).
constexpr ViewerKeys okularKeys{
    .lineDown = key(VK_DOWN),
    .lineUp = key(VK_UP),
    .nextPage = key(VK_NEXT),
    .previousPage = key(VK_PRIOR),
    .right = key(VK_RIGHT),
    .left = key(VK_LEFT),
    .zoomIn = control(VK_OEM_PLUS),
    .zoomOut = control(VK_OEM_MINUS),
    .lastPage = control(VK_END),
    .firstPage = control(VK_HOME),
};

// Zoom in is Ctrl with "+", so Shift goes down too.
constexpr ViewerKeys qpdfviewKeys{
    .lineDown = key(VK_DOWN),
    .lineUp = key(VK_UP),
    .nextPage = key(VK_NEXT),
    .previousPage = key(VK_PRIOR),
    .right = key(VK_RIGHT),
    .left = key(VK_LEFT),
    .zoomIn = controlShift(VK_OEM_PLUS),
    .zoomOut = control(VK_OEM_MINUS),
    .lastPage = control(VK_END),
    .firstPage = control(VK_HOME),
};

constexpr plugin::Program<ViewerKeys> programs[] = {
    {"MuPDF", &muPdfKeys},           {"Zathura", &zathuraKeys},    {"Evince", &evinceKeys},
    {"org.gnome.Evince", &evinceKeys}, {"okular", &okularKeys},    {"qpdfview", &qpdfviewKeys},
};
constexpr plugin::ProgramFamily<ViewerKeys> viewers{programs};

int32_t lineUpDown(int32_t value)
{
    return viewers.press(value, &ViewerKeys::lineDown, &ViewerKeys::lineUp);
}

int32_t pageUpDown(int32_t value)
{
    return viewers.press(value, &ViewerKeys::nextPage, &ViewerKeys::previousPage);
}

int32_t leftRight(int32_t value)
{
    return viewers.press(value, &ViewerKeys::right, &ViewerKeys::left);
}

int32_t zoomInOut(int32_t value)
{
    return viewers.press(value, &ViewerKeys::zoomIn, &ViewerKeys::zoomOut);
}

int32_t firstLastPage(int32_t value)
{
    return viewers.press(value, &ViewerKeys::lastPage, &ViewerKeys::firstPage);
}

constexpr PluginFunctionDesc functions[] = {
    {lineUpDown, "Line Up/Down", "", 80, 4},
    {pageUpDown, "Page Up/Down", "", 200, 12},
    {leftRight, "Left/Right", "", 120, 5},
    {zoomInOut, "Zoom In/Out", "", 200, 12},
    {firstLastPage, "First/Last Page", "", 400, 19},
};

const plugin::PluginDefinition documentViewers{
    "Document Viewers", functions,
    plugin::classRule([](std::string_view className) { return viewers.serves(className); })};

}

ORBIDESK_PLUGIN_EXPORTS(documentViewers)
