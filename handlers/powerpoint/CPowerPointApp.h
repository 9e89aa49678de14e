#pragma once
// Built-in handler for the presentation program: zoom the view of its active window through
// automation, attaching on every event to the copy that already runs. It recognises the slide show's
// window as well as the main window.

#include "core/AppRegistry.h"
#include "core/CAppHandler.h"
#include "handlers/automation/DispatchRegistry.h"

class CPowerPointApp final : public CAppHandler {
public:
    // Fills the function list and registers with `appRegistry`.
    CPowerPointApp(AppRegistry& appRegistry, DispatchRegistry& dispatchRegistry);

    void initialize() override;
    // The title holds "PowerPoint" and the class name holds "PP" or "screenClass"; the class name is
    // read only for a matching title.
    bool match(HWND window) override;

private:
    AppRegistry& appRegistry;
    DispatchRegistry& dispatchRegistry;
};
