/*
 * Turns axis motion into window messages for a browser window. `match` stores the window it
 * accepts; a function called later gets it back through its owner, counts its rate down and, on
 * its turn, hands the window and the triggering axis value to a small action. The key actions post
 * to a child view, the history action to the window itself. Everything is posted, so no call waits
 * for the browser to react. Until `match` has accepted a window, the actions get a null handle and
 * do nothing.
 */
#include "handlers/navigator/CNavigatorApp.h"

#include <cstring>

#include "core/AppRegistry.h"
#include "platform/input/Keyboard.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

namespace {

constexpr UINT historyCommandForPositive = 0x800D;
constexpr UINT historyCommandOtherwise = 0x800C;
constexpr const char* viewClassName = "Afx:400000:3028";

// Every function: count the call down and act on every N-th, reloading whether or not anything could
// be posted.
template <void (*action)(HWND recordedWindow, float value)> void navigatorFunction(AppFunction* function)
{
    function->releaseReferences();
    function->rate.step();
    if (!function->rate.pending()) {
        // Every function of a navigator is added by the navigator itself, so its owner is one.
        if (const auto* navigator = static_cast<const CNavigatorApp*>(function->owner))
            action(navigator->getRecordedWindow(), function->motion[function->axis]);
        function->rate.reloadCurrent();
    }
    function->releaseReferences();
}

void pressKeyInView(HWND recordedWindow, UINT virtualKey)
{
    // With a null parent FindWindowExA would search the desktop's top-level windows, so a missing
    // window has to end the call here.
    if (recordedWindow == nullptr)
        return;
    const HWND view = FindWindowExA(recordedWindow, nullptr, viewClassName, nullptr);
    if (!IsWindow(view))
        return;
    PostMessageA(view, WM_KEYDOWN, virtualKey, platform::keyMessageLParam(virtualKey, false));
    PostMessageA(view, WM_KEYUP, virtualKey, platform::keyMessageLParam(virtualKey, true));
}

void browse(HWND recordedWindow, float value)
{
    // A value of exactly 0 is not positive, so it pages down; the other actions treat 0 as
    // negative in the same way.
    pressKeyInView(recordedWindow, value > 0 ? VK_PRIOR : VK_NEXT);
}

void moveUpDown(HWND recordedWindow, float value)
{
    pressKeyInView(recordedWindow, value > 0 ? VK_DOWN : VK_UP);
}

void moveLeftRight(HWND recordedWindow, float value)
{
    pressKeyInView(recordedWindow, value > 0 ? VK_LEFT : VK_RIGHT);
}

void historyBackForward(HWND recordedWindow, float value)
{
    if (!IsWindow(recordedWindow))
        return;
    PostMessageA(recordedWindow, WM_COMMAND, value > 0 ? historyCommandForPositive : historyCommandOtherwise, 0);
}

AppFunction navigatorFunctionSlot(const char* name, void (*handler)(AppFunction*))
{
    AppFunction function;
    function.setName(name);
    function.handler = handler;
    function.threshold = 50;
    function.rate.setCurrent(4);
    function.rate.setReload(4);
    return function;
}

}

CNavigatorApp::CNavigatorApp(AppRegistry& registry, AutomationRecovery* automationRecovery)
    : CAppHandler(automationRecovery), registry(registry)
{
    // During construction a virtual call reaches this class's own version, so an override in a
    // derived class would not run here.
    initialize();
}

void CNavigatorApp::initialize()
{
    setName("Netscape Navigator");
    AppFunction noAction;
    noAction.setName("No Action");
    addFunction(noAction);
    addFunction(navigatorFunctionSlot("Browse", navigatorFunction<browse>));
    addFunction(navigatorFunctionSlot("Move Up/Down ", navigatorFunction<moveUpDown>));
    addFunction(navigatorFunctionSlot("Move Left/Right", navigatorFunction<moveLeftRight>));
    addFunction(navigatorFunctionSlot("History Back/Forward", navigatorFunction<historyBackForward>));
    registry.registerHandler(this);
}

bool CNavigatorApp::match(HWND window)
{
    if (window == nullptr)
        return false;
    // The buffer starts zeroed, so a title that cannot be read counts as empty and does not match.
    char title[255] = {};
    GetWindowTextA(window, title, sizeof title);
    if (std::strstr(title, "Netscape") == nullptr)
        return false;
    // Stored only after the title test, so a rejected window leaves the earlier one in use.
    recordedWindow = window;
    return true;
}
