/*
 * Runs a plug-in's code as an application handler: match asks it about a window under a fault
 * guard, and pluginTrampoline enters its functions when their rate count has run down.
 */
#include "pluginhost/CPluginApp.h"

#include "platform/fault/FaultGuard.h"

#include <cstdint>

CPluginApp::CPluginApp(AutomationRecovery* automationRecovery) : CAppHandler(automationRecovery) {}

void CPluginApp::initialize()
{
    if (pluginInitialize != nullptr)
        pluginInitialize();
}

bool CPluginApp::match(HWND window)
{
    if (pluginMatch == nullptr || matchBroken || (windowTakenElsewhere && windowTakenElsewhere(window)))
        return false;
    bool matched = false;
    auto call = [this, window, &matched] { matched = pluginMatch(window); };
    if (platform::callCompletes(call))
        return matched;
    // Set before the callback, so a match call made from inside it returns false at once.
    matchBroken = true;
    if (onMatchFault)
        onMatchFault(*this);
    return false;
}

void pluginTrampoline(AppFunction* function)
{
    function->releaseReferences();
    function->rate.step();
    if (!function->rate.pending()) {
        // The cast truncates toward zero, so -1.7 arrives as -1 and 0.9 as 0.
        if (function->pluginHandler != nullptr)
            function->pluginHandler(static_cast<std::int32_t>(function->motion[function->axis]));
        function->rate.reloadCurrent();
    }
    function->releaseReferences();
}
