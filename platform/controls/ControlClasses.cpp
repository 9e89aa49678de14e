#include "platform/controls/ControlClasses.h"

#include "platform/controls/ControlState.h"
#include "platform/controls/Controls.h"

namespace platform::controls {

void registerControlClass(const char* className, WNDPROC procedure)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    platform::registerSystemClass(windowClass);
}

}  // namespace platform::controls

extern "C" void InitCommonControls()
{
    // System classes outlive resetDesktop, so registering once per process is enough.
    static const bool registered = [] {
        using namespace platform::controls;
        registerButtonClass();
        registerComboBoxClass();
        registerEditClass();
        registerStaticClass();
        registerTrackbarClass();
        return true;
    }();
    (void)registered;
}
