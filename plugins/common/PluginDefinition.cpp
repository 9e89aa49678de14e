/*
 * Answers the plug-in entry points from the definition each is given; the only state changed here
 * is the recorded window, through matchWindow.
 */
#include "plugins/common/PluginDefinition.h"

#include <algorithm>
#include <cstring>

namespace plugin {

void copyApplicationName(const PluginDefinition& plugin, char* buffer)
{
    if (buffer != nullptr)
        std::strcpy(buffer, plugin.applicationName);
}

int functionCount(const PluginDefinition& plugin)
{
    return static_cast<int>(plugin.functions.size());
}

// The destination needs room for functionCount entries, as the whole table is copied.
void copyFunctions(const PluginDefinition& plugin, PluginFunctionDesc* destination)
{
    if (destination != nullptr)
        std::copy(plugin.functions.begin(), plugin.functions.end(), destination);
}

bool matchWindow(const PluginDefinition& plugin, HWND window)
{
    return recordedWindow().match(window, plugin.windowRule);
}

}
