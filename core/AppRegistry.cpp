/*
 * Reduces each motion event to one axis and delivers it either to the selected handler or to those
 * that claim the window in front. routeMotion filters first, then picks the path by
 * allowAppSwitch; handlers passed over restart their rate counts, except the default handler in
 * the switching mode. receivingHandler makes the same choice without delivering anything, so its
 * tests have to stay in step with the routing.
 */
#include "core/AppRegistry.h"

#include "core/CAppHandler.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <cstring>

namespace {

void deliver(CAppHandler& handler, const AxisValues& values)
{
    handler.processMotion(values[0], values[1], values[2], values[3], values[4], values[5]);
}

}

void AppRegistry::registerHandler(CAppHandler* handler)
{
    if (handler != nullptr)
        handlers.push_back(handler);
}

CAppHandler* AppRegistry::getHandler(unsigned index) const
{
    return index < handlers.size() ? handlers[index] : nullptr;
}

CAppHandler* AppRegistry::findHandlerByName(const char* text) const
{
    if (text == nullptr)
        return nullptr;
    for (CAppHandler* handler : handlers) {
        const char* name = handler->getName();
        // An empty text matches the first handler, and a handler with an empty name matches every
        // text.
        if (std::strstr(name, text) != nullptr || std::strstr(text, name) != nullptr)
            return handler;
    }
    return nullptr;
}

void AppRegistry::routeMotion(int x, int y, int z, int a, int b, int c)
{
    // The filter is idempotent, so filtering once up front equals filtering before each use.
    AxisValues values{x, y, z, a, b, c};
    keepDominantAxis(values);
    if (allowAppSwitch)
        routeByForegroundWindow(values);
    else
        routeToSelection(values);
}

void AppRegistry::routeToSelection(const AxisValues& values)
{
    if (currentHandler != nullptr)
        deliver(*currentHandler, values);
    for (CAppHandler* handler : handlers) {
        if (handler != currentHandler)
            handler->resetRates();
    }
}

void AppRegistry::routeByForegroundWindow(const AxisValues& values)
{
    if (routingBusy)
        return;
    routingBusy = true;

    const HWND foreground = GetForegroundWindow();
    if (foreground != nullptr) {
        bool claimed = false;
        // By index: nothing may be registered during routing, but a stale iterator would be worse.
        for (std::size_t index = 0; index < handlers.size(); ++index) {
            CAppHandler& handler = *handlers[index];
            if (handler.match(foreground)) {
                // The loop goes on after a claim, so several handlers claiming the window each
                // receive the event.
                deliver(handler, values);
                claimed = true;
            } else if (&handler != defaultHandler) {
                // The default handler is spared because it may still receive this event below, and
                // a restart would lose its count.
                handler.resetRates();
            }
        }
        if (!claimed) {
            if (defaultHandler != nullptr)
                deliver(*defaultHandler, values);
            // Reached only when no handler claims the dialog. The values are already filtered, so
            // at most one bit is set: X 150 with Y 120 posts 1, and X 100 alone posts 0.
            if (foreground == dialogWindow)
                PostMessageA(dialogWindow, RegisterWindowMessageA("__MOVECAP"), movingAxesMask(values), 0);
        }
    }

    // A return added between setting and clearing the flag would make this mode drop every later
    // event.
    routingBusy = false;
}

CAppHandler* AppRegistry::receivingHandler(HWND foreground, bool& claimed) const
{
    claimed = false;
    if (!allowAppSwitch)
        return currentHandler;
    if (foreground == nullptr)
        return nullptr;
    for (CAppHandler* handler : handlers) {
        if (handler->match(foreground)) {
            claimed = true;
            return handler;
        }
    }
    return defaultHandler;
}

void AppRegistry::routeButton(int, bool) const {}

void AppRegistry::focusPoll(const std::function<void()>& requestFocus) const
{
    const HWND foreground = GetForegroundWindow();
    if (foreground == nullptr)
        return;
    for (std::size_t index = 0; index < handlers.size(); ++index) {
        if (handlers[index]->match(foreground))
            requestFocus();
    }
}
