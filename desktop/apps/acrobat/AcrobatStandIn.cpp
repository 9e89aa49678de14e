/*
 * Builds two document windows of the same class and tells them apart by sibling order: the first
 * is the one on top, the next the one below. Commands that reach the main window step an index
 * through a fixed list of zoom percentages.
 */
#include "desktop/apps/acrobat/AcrobatStandIn.h"

#include <iterator>

#include "platform/window/Window.h"

namespace desktop {

namespace {

constexpr int zoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 400};
// Index of 100 in zoomSteps; it must change if a step is inserted before that entry.
constexpr std::size_t hundredPercent = 3;
// manual.pdf: 24 pages of 40 lines, as wide as the view.
constexpr DocumentExtent manualExtent{24 * 40 - 1, 0, 24 - 1};

WindowTreeLayout acrobatWindows(const std::string& variant)
{
    WindowTreeLayout client{"MDIClient", "", {}};
    if (variant != "no-document") {
        client.children.push_back({"AcrobatDocument", "manual.pdf", {{"Afx:400000:8", "", {}}}});
        client.children.push_back({"AcrobatDocument", "notes.pdf", {{"Afx:400000:8", "", {}}}});
    }
    return {"AcrobatSDIWindow", "Acrobat Reader - [manual.pdf]", {{"AcrobatToolbar", "", {}}, client}};
}

}

AcrobatStandIn::AcrobatStandIn(const std::string& variant, Trace& trace)
    : ViewStandIn("acrobat", acrobatWindows(variant), trace), zoomStep(hundredPercent)
{
    setView(findWindow({"MDIClient", "AcrobatDocument", "Afx:400000:8"}), manualExtent);
    // findWindow takes the first child of a class at each level, so it cannot reach the second
    // document; that one is found as the next sibling and searched separately.
    const HWND documentBelow = GetWindow(findWindow({"MDIClient", "AcrobatDocument"}), GW_HWNDNEXT);
    if (documentBelow != nullptr)
        hiddenDocumentView_ = FindWindowExA(documentBelow, nullptr, "Afx:400000:8", nullptr);
}

int AcrobatStandIn::zoomPercent() const
{
    return zoomSteps[zoomStep];
}

std::string AcrobatStandIn::describeState() const
{
    return "zoom " + std::to_string(zoomPercent()) + "%, " + ViewStandIn::describeState();
}

void AcrobatStandIn::onCommand(HWND window, WPARAM command)
{
    if (window != mainWindow())
        return;
    // A command at either end changes nothing: at 400% the index is 7, and 7 + 1 < 8 fails.
    if (command == zoomInCommand && zoomStep + 1 < std::size(zoomSteps))
        ++zoomStep;
    else if (command == zoomOutCommand && zoomStep > 0)
        --zoomStep;
}

}
