#include "pluginhost/PluginFaultNotice.h"

std::string PluginFaultNotice::text(const std::string& applicationName)
{
    return "The plug-in for \"" + applicationName + "\" failed while it looked at a window.\n" +
           "It is switched off until Orbidesk starts again; your settings for it are kept.";
}
