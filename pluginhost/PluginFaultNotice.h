#pragma once
// Tells the user that a plug-in has been switched off. The fault is found inside the routing of an
// event or a timer's focus poll, where a modal message box would stop the routing it interrupts; so the
// notice is posted to a hidden window of its own and the box comes up when the message loop next
// dispatches, as any other message does.

#include "platform/Types.h"

#include <deque>
#include <string>

class PluginFaultNotice {
public:
    PluginFaultNotice() = default;
    PluginFaultNotice(const PluginFaultNotice&) = delete;
    PluginFaultNotice& operator=(const PluginFaultNotice&) = delete;
    // Notices not yet shown are dropped with the window.
    ~PluginFaultNotice();

    // Queues the notice about the plug-in of that application name. Shows nothing when the hidden window
    // cannot be made.
    void post(const std::string& applicationName);

    // The text shown for a plug-in of that application name.
    static std::string text(const std::string& applicationName);
    static constexpr const char* caption = "Plug-in switched off";

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool makeWindow();
    void showNext();

    HWND window = nullptr;
    bool classRegistered = false;
    std::deque<std::string> pending;
};
