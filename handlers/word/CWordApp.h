#pragma once
// Built-in handler for the word processor: zoom the active document, step its browser object, move
// the selection, through automation, attaching on every action to the copy that already runs. Its
// functions release each reference themselves as soon as they are done with it.

#include "core/AppRegistry.h"
#include "core/CAppHandler.h"
#include "handlers/automation/DispatchRegistry.h"

class CWordApp final : public CAppHandler {
public:
    // Fills the function list and registers with `appRegistry`.
    CWordApp(AppRegistry& appRegistry, DispatchRegistry& dispatchRegistry);

    void initialize() override;
    // The title holds "Microsoft Word" and the class name holds "OpusApp".
    bool match(HWND window) override;

private:
    AppRegistry& appRegistry;
    DispatchRegistry& dispatchRegistry;
};
