#include "handlers/excel/CExcelApp.h"

#include "handlers/automation/AutomationClient.h"
#include "handlers/automation/AutomationRef.h"
#include "handlers/office/OfficeFunction.h"
#include "handlers/office/OfficeZoom.h"

#include <algorithm>
#include <memory>

namespace {

using WindowAction = void (*)(AppFunction& function, AutomationRef& window, float value);

// Hands a new reference to the function, which releases it when the call ends; null stays null.
AutomationRef* collect(AppFunction& function, std::unique_ptr<AutomationRef> reference)
{
    AutomationRef* collected = reference.release();
    if (collected != nullptr)
        function.automationRefs.push_back(collected);
    return collected;
}

void actOnActiveWindow(AppFunction& function, DispatchRegistry& registry, WindowAction action, float value)
{
    AutomationClient client(registry);
    if (!client.attach(u"Excel.Application"))
        return;
    if (AutomationRef* window = collect(function, client.getProperty(u"ActiveWindow")))
        action(function, *window, value);
    client.detach();
}

// Every Excel function: on the rate's turn, attach, find the active window and act on it; the rate is
// reloaded whether or not that worked.
void runOnActiveWindow(AppFunction* function, WindowAction action)
{
    function->releaseReferences();
    function->rate.step();
    if (!function->rate.pending()) {
        if (function->dispatchRegistry != nullptr)
            actOnActiveWindow(*function, *function->dispatchRegistry, action, office::triggeringValue(*function));
        function->rate.reloadCurrent();
    }
    function->releaseReferences();
}

void zoom(AppFunction& function, AutomationRef& window, float value)
{
    AutomationRef* zoom = collect(function, window.getProperty(u"Zoom"));
    if (zoom == nullptr)
        return;
    // The zoom is a double; a failed read leaves 0 there, which the clamp turns into the minimum.
    const double current = zoom->getValue().dblVal;
    zoom->putValue({VT_R8, office::steppedSpreadsheetZoom(current, value)});
}

// A single argument binds to the method's first parameter, Down.
void scrollVertically(AppFunction& function, AutomationRef& window, const OLECHAR* method, float value)
{
    AutomationRef* scroll = collect(function, window.getMethod(method));
    if (scroll == nullptr)
        return;
    scroll->invoke({{VT_I4, value >= 0 ? 1 : -1}});
}

// The first listed of four arguments binds to the method's fourth parameter, ToLeft: a negative
// amount to the left moves the window to the right.
void scrollHorizontally(AppFunction& function, AutomationRef& window, const OLECHAR* method, float value)
{
    AutomationRef* scroll = collect(function, window.getMethod(method));
    if (scroll == nullptr)
        return;
    scroll->invoke({{VT_I4, value >= 0 ? -1 : 1}, {VT_I4, 0}, {VT_I4, 0}, {VT_I4, 0}});
}

void zoomActiveWindow(AppFunction* function)
{
    runOnActiveWindow(function, zoom);
}

void weakUpDown(AppFunction* function)
{
    runOnActiveWindow(function, [](AppFunction& f, AutomationRef& window, float value) {
        scrollVertically(f, window, u"SmallScroll", value);
    });
}

void weakLeftRight(AppFunction* function)
{
    runOnActiveWindow(function, [](AppFunction& f, AutomationRef& window, float value) {
        scrollHorizontally(f, window, u"SmallScroll", value);
    });
}

void strongUpDown(AppFunction* function)
{
    runOnActiveWindow(function, [](AppFunction& f, AutomationRef& window, float value) {
        scrollVertically(f, window, u"LargeScroll", value);
    });
}

void strongLeftRight(AppFunction* function)
{
    runOnActiveWindow(function, [](AppFunction& f, AutomationRef& window, float value) {
        scrollHorizontally(f, window, u"LargeScroll", value);
    });
}

}

CExcelApp::CExcelApp(AppRegistry& appRegistry, DispatchRegistry& dispatchRegistry)
    : CAppHandler(&dispatchRegistry), appRegistry(appRegistry), dispatchRegistry(dispatchRegistry)
{
    initialize();
}

void CExcelApp::initialize()
{
    setName("Microsoft Excel");
    addFunction(office::noAction());
    addFunction(office::makeFunction(office::spreadsheet::zoom, zoomActiveWindow, &dispatchRegistry));
    addFunction(office::makeFunction(office::spreadsheet::weakUpDown, weakUpDown, &dispatchRegistry));
    addFunction(office::makeFunction(office::spreadsheet::weakLeftRight, weakLeftRight, &dispatchRegistry));
    addFunction(office::makeFunction(office::spreadsheet::strongUpDown, strongUpDown, &dispatchRegistry));
    addFunction(office::makeFunction(office::spreadsheet::strongLeftRight, strongLeftRight, &dispatchRegistry));
    appRegistry.registerHandler(this);
}

bool CExcelApp::match(HWND window)
{
    return window != nullptr && office::contains(office::windowTitle(window), "Microsoft Excel") &&
           office::contains(office::windowClassName(window), "XLMAIN");
}
