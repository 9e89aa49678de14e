/*
 * Not a plug-in: a library that a test plug-in depends on and that exports "match" itself. A host that
 * looked exports up with dlsym alone would find this "match" for a plug-in that has none of its own.
 */

#include "pluginhost/PluginContract.h"

ORBIDESK_PLUGIN_EXPORT bool match(HWND window)
{
    return window != NULL;
}
