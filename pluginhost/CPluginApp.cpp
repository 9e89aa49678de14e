#include "pluginhost/CPluginApp.h"

#include <cstdint>

CPluginApp::CPluginApp(AutomationRecovery* automationRecovery)
    : CAppHandler(automationRecovery)
{
}

void CPluginApp::initialize()
{
    if (pluginInitialize != nullptr)
        pluginInitialize();
}

bool CPluginApp::match(HWND window)
{
    return pluginMatch != nullptr && pluginMatch(window);
}

void pluginTrampoline(AppFunction* function)
{
    function->releaseReferences();
    function->rate.step();
    if (!function->rate.pending()) {
        if (function->pluginHandler != nullptr)
            function->pluginHandler(static_cast<std::int32_t>(function->motion[function->axis]));
        function->rate.reloadCurrent();
    }
    function->releaseReferences();
}
