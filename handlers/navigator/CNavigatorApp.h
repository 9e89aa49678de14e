#pragma once
// The built-in handler of Netscape Navigator. It drives the browser by posting keystrokes to the view
// inside the Navigator window it recognised last, and history commands to that window itself.

#include "core/CAppHandler.h"

class AppRegistry;

class CNavigatorApp : public CAppHandler {
public:
    // Fills the handler and registers it, as every built-in handler does on construction.
    explicit CNavigatorApp(AppRegistry& registry, AutomationRecovery* automationRecovery = nullptr);
    CNavigatorApp(const CNavigatorApp&) = delete;
    CNavigatorApp& operator=(const CNavigatorApp&) = delete;

    // Names the handler, appends its five functions and registers it.
    void initialize() override;
    // True for a window whose title contains "Netscape" (whatever its class); that window is then the
    // one every function acts on, until another one matches.
    bool match(HWND window) override;

    HWND getRecordedWindow() const { return recordedWindow; }

private:
    AppRegistry& registry;
    // Never cleared: a window closed since simply fails the window checks of the next call.
    HWND recordedWindow = nullptr;
};
