#pragma once
// The five entry points every plug-in must export, bound by name from a loaded library.

#include <optional>
#include <string>

#include "pluginhost/PluginContract.h"
#include "pluginhost/PluginLibrary.h"

struct PluginExports {
    PluginGetNrofFunctions getNrofFunctions = nullptr;
    PluginGetFunctions getFunctions = nullptr;
    PluginGetApplicationName getApplicationName = nullptr;
    PluginInitialize initialize = nullptr;
    PluginMatch match = nullptr;

    // All five exports, or nothing when any one is missing (such a library is not a plug-in) or the
    // library exports a contract version other than this host's; `refusal` then says which or why.
    static std::optional<PluginExports> bind(const PluginLibrary& library, std::string* refusal = nullptr);
};
