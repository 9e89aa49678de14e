#pragma once
// What makes a plug-in: its application name, its constant function table and its window rule. A
// plug-in library fills one PluginDefinition and expands ORBIDESK_PLUGIN_EXPORTS with it once; the five
// entry points of the contract then come from here, so every plug-in answers them the same way.

#include <span>

#include "pluginhost/PluginContract.h"
#include "plugins/common/RecordedWindow.h"

namespace plugin {

struct PluginDefinition {
    const char* applicationName;  // at most 63 characters
    std::span<const PluginFunctionDesc> functions;
    WindowRule windowRule;
};

// Copies the whole name with its terminator; the name always fits the host's buffer, so the size the
// host passes is not needed.
void copyApplicationName(const PluginDefinition& plugin, char* buffer);
int functionCount(const PluginDefinition& plugin);
// Copies the whole table when the destination is not null.
void copyFunctions(const PluginDefinition& plugin, PluginFunctionDesc* destination);
bool matchWindow(const PluginDefinition& plugin, HWND window);

}

#define ORBIDESK_PLUGIN_EXPORTS(definition)                                                                            \
    ORBIDESK_PLUGIN_EXPORT void getApplicationName(char* buffer, int /*size*/)                                         \
    {                                                                                                                  \
        plugin::copyApplicationName(definition, buffer);                                                               \
    }                                                                                                                  \
    ORBIDESK_PLUGIN_EXPORT int getNrofFunctions()                                                                      \
    {                                                                                                                  \
        return plugin::functionCount(definition);                                                                      \
    }                                                                                                                  \
    ORBIDESK_PLUGIN_EXPORT void getFunctions(PluginFunctionDesc* destination, int /*count*/)                           \
    {                                                                                                                  \
        plugin::copyFunctions(definition, destination);                                                                \
    }                                                                                                                  \
    ORBIDESK_PLUGIN_EXPORT void initialize()                                                                           \
    {                                                                                                                  \
        plugin::recordedWindow().forget();                                                                             \
    }                                                                                                                  \
    ORBIDESK_PLUGIN_EXPORT bool match(HWND window)                                                                     \
    {                                                                                                                  \
        return plugin::matchWindow(definition, window);                                                                \
    }
