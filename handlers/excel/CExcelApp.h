#pragma once
// Built-in handler for the spreadsheet: zoom and scroll its active window through automation,
// attaching on every action to the copy that already runs. Its functions collect their references in
// their AppFunction, which releases them when a call starts and when it ends.

#include "core/AppRegistry.h"
#include "core/CAppHandler.h"
#include "handlers/automation/DispatchRegistry.h"

class CExcelApp final : public CAppHandler {
public:
    // Fills the function list and registers with `appRegistry`.
    CExcelApp(AppRegistry& appRegistry, DispatchRegistry& dispatchRegistry);

    void initialize() override;
    // The title holds "Microsoft Excel" and the class name holds "XLMAIN".
    bool match(HWND window) override;

private:
    AppRegistry& appRegistry;
    DispatchRegistry& dispatchRegistry;
};
