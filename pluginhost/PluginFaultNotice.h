#pragma once
// Tells the user that a plug-in has been switched off. The fault is found inside the routing of an
// event or a timer's focus poll, so the box is a posted notice that comes up when the message loop
// next dispatches.

#include "platform/dialog/PostedNotice.h"

#include <string>

class PluginFaultNotice {
public:
    PluginFaultNotice() = default;
    PluginFaultNotice(const PluginFaultNotice&) = delete;
    PluginFaultNotice& operator=(const PluginFaultNotice&) = delete;

    // Queues the notice about the plug-in of that application name.
    void post(const std::string& applicationName) { notice.post(text(applicationName), caption); }

    // The text shown for a plug-in of that application name.
    static std::string text(const std::string& applicationName);
    static constexpr const char* caption = "Plug-in switched off";

private:
    platform::PostedNotice notice{"Orbidesk Plug-in Notice"};
};
