#pragma once
// The list of every application handler, built-in and plug-in, in registration order (which is the
// order of the dialog's application list), with the state that decides which handler receives motion.
// The registry holds plain pointers and never deletes a handler.

#include "core/AxisValues.h"
#include "platform/Types.h"

#include <cstddef>
#include <functional>
#include <vector>

class CAppHandler;

class AppRegistry {
public:
    using const_iterator = std::vector<CAppHandler*>::const_iterator;

    AppRegistry() = default;
    AppRegistry(const AppRegistry&) = delete;
    AppRegistry& operator=(const AppRegistry&) = delete;

    // Appends the handler; null is ignored, duplicates are not checked.
    void registerHandler(CAppHandler* handler);

    const_iterator begin() const { return handlers.begin(); }
    const_iterator end() const { return handlers.end(); }
    std::size_t handlerCount() const { return handlers.size(); }
    // Null when the index is not below the count.
    CAppHandler* getHandler(unsigned index) const;
    // First handler, in registration order, whose name contains the text or is contained in it
    // (case-sensitive); null when none does or the text is null.
    CAppHandler* findHandlerByName(const char* text) const;

    CAppHandler* getCurrentHandler() const { return currentHandler; }
    void setCurrentHandler(CAppHandler* handler) { currentHandler = handler; }
    CAppHandler* getDefaultHandler() const { return defaultHandler; }
    void setDefaultHandler(CAppHandler* handler) { defaultHandler = handler; }
    bool getAllowAppSwitch() const { return allowAppSwitch; }
    void setAllowAppSwitch(bool allow) { allowAppSwitch = allow; }
    HWND getDialogWindow() const { return dialogWindow; }
    void setDialogWindow(HWND window) { dialogWindow = window; }

    // The driver link's motion callback: reduces the event to its dominant axis and hands it to the
    // receiving handler(s); every other handler restarts its rate counts. With switching allowed, the
    // window in front chooses the receivers (falling back to the default handler), an event arriving
    // while one is being routed is dropped, and while the main dialog is in front it is posted
    // "__MOVECAP" with the moving axis as a bit of wParam.
    void routeMotion(int x, int y, int z, int a, int b, int c);

    // The handler that receives motion while `foreground` is in front, as routeMotion chooses it: the
    // selection when switching is off; otherwise the first handler, in list order, that claims the
    // window (`claimed` true), else the default handler. Null when motion goes nowhere (no window in
    // front with switching on, or no such handler).
    CAppHandler* receivingHandler(HWND foreground, bool& claimed) const;

    // The driver link's button callback: controller buttons have no effect.
    void routeButton(int button, bool pressed) const;

    // Called on every dialog timer tick: for each handler that claims the window in front, calls
    // `requestFocus` once, which is the driver link's focus request naming its hidden event window
    // (the driver link sits above this layer, so it hands its request in). Nothing when no window is
    // in front or no handler claims it.
    void focusPoll(const std::function<void()>& requestFocus) const;

private:
    std::vector<CAppHandler*> handlers;
    // Receives motion when switching is allowed and no handler claims the window in front.
    CAppHandler* defaultHandler = nullptr;
    // The dialog's selection; receives all motion when switching is not allowed.
    CAppHandler* currentHandler = nullptr;
    // True: the window in front chooses the receiver.
    bool allowAppSwitch = false;
    // The main dialog, which is told which axis moves while it is in front.
    HWND dialogWindow = nullptr;
    // Set while an event is routed in the switching mode, against re-entry from a function's code that
    // lets the thread process messages.
    bool routingBusy = false;

    void routeToSelection(const AxisValues& values);
    void routeByForegroundWindow(const AxisValues& values);
};
