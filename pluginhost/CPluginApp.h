#pragma once
// A plug-in library seen as an application handler. The loader fills its function list from the
// plug-in's records; afterwards only the plug-in's match and its function entries are called.

#include "core/CAppHandler.h"
#include "pluginhost/PluginContract.h"
#include "pluginhost/PluginLibrary.h"

#include <functional>

class CPluginApp : public CAppHandler {
public:
    explicit CPluginApp(AutomationRecovery* automationRecovery = nullptr);
    // Frees the library (when there is one) before the function list goes.
    ~CPluginApp() override = default;

    // Forwards to the plug-in's initialize, when there is one. Nothing in the host calls it.
    void initialize() override;
    // What the plug-in's match says of the window; false when there is no match, or when the window is
    // taken elsewhere. The plug-in's match
    // runs at every routed event and timer tick, so it is guarded as the dispatch guards function
    // entries: when it faults or throws, the plug-in is taken for matching nothing from then on and
    // onMatchFault is called, that once.
    bool match(HWND window) override;
    // Whether the plug-in's match has failed and is no longer asked.
    bool matchFailed() const { return matchBroken; }

    PluginLibrary library;
    PluginInitialize pluginInitialize = nullptr;
    PluginMatch pluginMatch = nullptr;
    std::function<void(CPluginApp& plugin)> onMatchFault;
    // Whether another kind of handler has the window (a profile for its class); the plug-in is then not
    // asked. Empty: the plug-in is always asked.
    std::function<bool(HWND window)> windowTakenElsewhere;

private:
    bool matchBroken = false;
};

// The handler of every plug-in function: counts the call down and, on every N-th, enters the plug-in
// with the triggering axis value truncated to an integer. The entry's result is not used.
void pluginTrampoline(AppFunction* function);
